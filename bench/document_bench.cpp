// Loading and saving a document of the largest size the editor loads
// (2999 lines of 79 characters and the position line), in a scratch
// directory: the load cycle with its redraw, and a save with its backup.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/scripted_keys.h"
#include "editor/core/editor.h"
#include "editor/core/position_line.h"
#include "editor/core/saving.h"
#include "editor/core/startup.h"

namespace {

namespace fs = std::filesystem;

struct ScratchEditor {
  fs::path old_cwd = fs::current_path();
  fs::path dir;
  Screen screen;
  ScriptedKeys keys{""};
  std::unique_ptr<Editor> ed = std::make_unique<Editor>(screen, keys);

  ScratchEditor() {
    std::string pattern = (fs::temp_directory_path() / "editor-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    fs::current_path(dir);
    std::ofstream frm("f.frm", std::ios::binary);
    for (int i = 0; i < 285; ++i) frm << "\r\n";
    frm << "n1000\r\n";
    frm.close();
    std::ofstream doc("doc.tex", std::ios::binary);
    for (int i = 1; i <= 2999; ++i) doc << std::string(79, char('a' + i % 26)) << "\r\n";
    PositionFields f;
    f.line_count = 2999;
    f.cur_line = 1500;
    f.scr_row = 12;
    f.cur_col = 1;
    doc << format_position_line(f) << "\r\n";
    doc.close();
    start_editor(*ed, {"doc.tex", "f.frm"});
  }
  ~ScratchEditor() {
    fs::current_path(old_cwd);
    fs::remove_all(dir);
  }
};

void BM_LoadDocument(benchmark::State& state) {
  ScratchEditor s;
  for (auto _ : state) benchmark::DoNotOptimize(document_load_cycle(*s.ed));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size("doc.tex")));
}
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);

void BM_SaveDocument(benchmark::State& state) {
  ScratchEditor s;
  document_load_cycle(*s.ed);
  for (auto _ : state) benchmark::DoNotOptimize(save_document(*s.ed));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size("doc.tex")));
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
