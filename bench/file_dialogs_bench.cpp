// The pick list over a directory of 10,000 files, beside listing the
// directory; and a log of 100,000 lines paged to its end in the log viewer,
// beside reading the log line by line. Peer and baseline run in turns in the
// same run; the medians and their ratio are printed.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_helpers.h"
#include "common/files/text_file.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/line_store.h"
#include "editor/navigation/log_viewer.h"
#include "editor/navigation/pick_list.h"
#include "tests/support/scripted_keys.h"
#include "tests/support/test_writer.h"

namespace {

namespace fs = std::filesystem;

struct BenchEditor {
  Screen screen;
  ScriptedKeys keys;
  std::unique_ptr<Editor> ed;
  explicit BenchEditor(const std::string& script) : keys(script), ed(std::make_unique<Editor>(screen, keys)) {
    allocate_line_store(*ed, int64_t(1) << 24);
    ed->doc.line_count = 1;
    ed->view.cur_line = ed->view.scr_row = 1;
    editor_window(*ed);
  }
};

// Runs peer and baseline in turns and prints both medians and the ratio.
// The peer gets an editor made beforehand with the keys of `script`.
void compare(const char* name, int rounds, const std::string& script, const std::function<void(BenchEditor&)>& peer,
             const std::function<void()>& baseline, const char* baseline_name) {
  std::vector<double> p, b;
  for (int i = 0; i < rounds; ++i) {
    BenchEditor editor(script);
    p.push_back(bench::seconds([&] { peer(editor); }));
    b.push_back(bench::seconds(baseline));
  }
  std::printf("%-44s %10.3f ms   %-28s %10.3f ms   ratio %6.2f\n", name, bench::median(p) * 1e3, baseline_name,
              bench::median(b) * 1e3, bench::median(p) / bench::median(b));
}

struct Scratch {
  fs::path old_cwd = fs::current_path();
  fs::path dir;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "file-dialogs-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    fs::current_path(dir);
  }
  ~Scratch() {
    fs::current_path(old_cwd);
    fs::remove_all(dir);
  }
};

size_t list_directory(const char* path) {
  size_t n = 0;
  if (DIR* d = ::opendir(path)) {
    while (const dirent* e = ::readdir(d)) n += e->d_name[0] != 0;
    ::closedir(d);
  }
  return n;
}

void make_files(const std::string& dir, int count, const char* extension) {
  fs::create_directory(dir);
  for (int i = 0; i < count; ++i)
    std::ofstream(dir + "/" + char('a' + i % 26) + std::to_string(i) + extension) << "x\r\n";
}

void bench_pick_list() {
  // All 10,000 are listed names: the list stops at its 138th.
  make_files("all", 10000, ".tex");
  // 10,000 other files and 50 ".tex" files among them: the whole directory
  // is searched.
  make_files("few", 10000, ".txt");
  for (int i = 0; i < 50; ++i) std::ofstream("few/" + std::string(1, char('a' + i % 26)) + std::to_string(i) + ".tex");
  for (const char* dir : {"all", "few"}) {
    fs::current_path(dir);
    const std::string name = std::string("pick list (Alt+N, Esc), 10,000 files: ") + dir;
    compare(
        name.c_str(), 31, "<Esc>", [](BenchEditor& b) { choose_from_pick_list(*b.ed); }, [] { list_directory("."); },
        "listing the directory");
    fs::current_path("..");
  }
}

void bench_log() {
  {
    TextWriter out("bench");
    create_file(out, "big.log");
    for (int i = 0; i < 100000; ++i)
      out.write_line(i % 10 == 0 ? std::string(170, 'c') : "Overfull \\hbox (" + std::to_string(i) + "pt too wide)");
    out.close();
  }
  // Enough PgDn to pass the end of the 100,000 lines and their pieces.
  std::string script;
  for (int i = 0; i < 100000 * 13 / 10 / kLogPageRows + 10; ++i) script += "<PgDn>";
  script += "<Esc>";
  compare(
      "log viewer, 100,000 lines paged to the end", 11, script,
      [](BenchEditor& b) {
        b.ed->session.log_name = "big.log";
        view_log(*b.ed, scan::kCtrlPgDn);
        if (!b.keys.finished()) std::abort();
      },
      [] {
        TextReader in("bench");
        in.open("big.log");
        std::string line;
        size_t n = 0;
        while (in.read_line(line, 255)) n += line.size();
        if (n == 0) std::abort();
      },
      "reading it line by line");
}

}  // namespace

int main() {
  Scratch scratch;
  bench_pick_list();
  bench_log();
  return 0;
}
