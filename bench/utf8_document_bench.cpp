// Loading and saving a UTF-8 document of the largest size the editor loads
// (2999 lines of Slovak text of up to 79 characters, and the position
// line) beside the same document in the code page, in turns
// within one run. Reports each kind's median time per load and save, and
// the median ratios UTF-8 / code page.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_helpers.h"
#include "common/encodings/codepage.h"
#include "common/hand_over/position_line.h"
#include "editor/core/document_loader.h"
#include "editor/core/editor.h"
#include "editor/core/saving.h"
#include "editor/core/startup.h"
#include "tests/support/scripted_keys.h"

namespace {

namespace fs = std::filesystem;

// The document's lines in the code page: Slovak sentences, filled into
// lines of at most 79 characters word by word.
std::string document_in_code_page() {
  const std::string words = codepage::utf8_to_kam(
      "Príklad ukazuje, že funkcia je spojitá na celom intervale a jej derivácia existuje "
      "všade okrem bodu nula. Ďalej dokážeme, že postupnosť čiastočných súčtov je "
      "ohraničená, a teda rad konverguje. Úloha: nájdite všetky riešenia rovnice $x^2 = y$ "
      "v obore reálnych čísel a overte ich dosadením. ");
  std::string text;
  size_t at = 0;
  for (int i = 1; i <= 2999; ++i) {
    std::string line;
    for (;;) {
      const size_t blank = words.find(' ', at);
      const std::string word = words.substr(at, blank + 1 - at);
      if (line.size() + word.size() > 79) break;
      line += word;
      at = (blank + 1) % words.size();
    }
    text += line + "\r\n";
  }
  PositionFields f;
  f.line_count = 2999;
  f.cur_line = 1500;
  f.scr_row = 12;
  f.cur_col = 1;
  return text + format_position_line(f) + "\r\n";
}

// The same text in UTF-8 with LF line ends.
std::string in_utf8(const std::string& kam) {
  std::string lf;
  for (char c : kam)
    if (c != '\r') lf += c;
  return codepage::kam_to_utf8(lf);
}

struct Document {
  Screen screen;
  ScriptedKeys keys{""};
  std::unique_ptr<Editor> ed = std::make_unique<Editor>(screen, keys);
  explicit Document(const std::string& name) { start_editor(*ed, {name, "f.frm"}); }
};

void BM_Utf8BesideCodePage(benchmark::State& state) {
  const fs::path old_cwd = fs::current_path();
  std::string pattern = (fs::temp_directory_path() / "utf8-bench-XXXXXX").string();
  const fs::path dir = ::mkdtemp(pattern.data());
  fs::current_path(dir);
  {
    std::ofstream frm("f.frm", std::ios::binary);
    for (int i = 0; i < 285; ++i) frm << "\r\n";
    frm << "n1000\r\n";
  }
  const std::string kam = document_in_code_page();
  std::ofstream("cp.tex", std::ios::binary) << kam;
  std::ofstream("utf8.tex", std::ios::binary) << in_utf8(kam);
  Document cp("cp.tex"), utf8("utf8.tex");

  // Each round loads and saves both; the ratios are the medians over the
  // rounds, so that a round slowed by the machine counts for little.
  std::vector<double> load[2], save[2], load_ratio, save_ratio, both_ratio;
  for (auto _ : state) {
    Document* docs[2] = {&cp, &utf8};
    for (int k = 0; k < 2; ++k) {
      Editor& ed = *docs[k]->ed;
      load[k].push_back(bench::seconds([&] { benchmark::DoNotOptimize(document_load_cycle(ed)); }));
      save[k].push_back(bench::seconds([&] { benchmark::DoNotOptimize(save_document(ed)); }));
    }
    load_ratio.push_back(load[1].back() / load[0].back());
    save_ratio.push_back(save[1].back() / save[0].back());
    both_ratio.push_back((load[1].back() + save[1].back()) / (load[0].back() + save[0].back()));
  }
  if (utf8.ed->doc.line_count != 2999 || cp.ed->doc.line_count != 2999) state.SkipWithError("a document did not load");
  state.counters["cp_load_ms"] = bench::median(load[0]) * 1e3;
  state.counters["utf8_load_ms"] = bench::median(load[1]) * 1e3;
  state.counters["load_ratio"] = bench::median(load_ratio);
  state.counters["cp_save_ms"] = bench::median(save[0]) * 1e3;
  state.counters["utf8_save_ms"] = bench::median(save[1]) * 1e3;
  state.counters["save_ratio"] = bench::median(save_ratio);
  state.counters["both_ratio"] = bench::median(both_ratio);
  fs::current_path(old_cwd);
  fs::remove_all(dir);
}
BENCHMARK(BM_Utf8BesideCodePage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
