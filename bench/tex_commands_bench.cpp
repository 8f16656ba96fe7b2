// Commands that read the whole document or many lines at every key, each
// timed in the same run as a plain byte scan that touches every line of
// the same document once; the rounds alternate, and the ratio of the
// medians is reported. Alt+F3 converts the accent shorthands of 2999 lines
// (and redraws the window); the layout check runs after each of 2998 moves
// down through the document, looking ahead to the next display line, and
// up to 100 lines in a document without displays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_helpers.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/tex/accents.h"
#include "editor/tex/display_math.h"
#include "tests/support/scripted_keys.h"

namespace {

constexpr int kLines = 2999;

// Paragraphs of text with accent shorthands, with a display every 40 lines
// or none at all.
std::vector<std::string> sample_document(bool displays) {
  std::vector<std::string> lines;
  for (int i = 1; i <= kLines; ++i) {
    switch (displays ? i % 40 : 0) {
      case 10: lines.push_back("\\begin{equation}"); break;
      case 11: lines.push_back("  \\int_0^1 f(x)\\,dx = \\frac{1}{2} \\sum_{k=1}^n a_k"); break;
      case 12: lines.push_back("\\end{equation}"); break;
      case 25: lines.push_back("$$"); break;
      case 26: lines.push_back("  x^2 + y^2 = r^2"); break;
      case 27: lines.push_back("     $$"); break;
      default:
        lines.push_back("\"Cesk`a republika m`a hlavn`e mesto Prahu, \"dal\"s`ie mest`a s`u Brno a Ostrava.");
        break;
    }
  }
  return lines;
}

struct DocumentEditor {
  Screen screen;
  ScriptedKeys keys{""};
  Editor ed{screen, keys};
  std::vector<std::string> text;

  explicit DocumentEditor(bool displays = true) : text(sample_document(displays)) {
    allocate_line_store(ed, int64_t(1) << 24);
    fill();
    ed.view.cur_line = 1;
    ed.view.scr_row = 1;
    ed.modes.kb_layout = ed.modes.text_layout = 4;
    ed.modes.math_layout = 2;
    editor_window(ed);
  }
  void fill() {
    for (int i = 1; i <= kLines; ++i) ed.doc.line_table[i] = text[size_t(i - 1)];
    ed.doc.line_count = kLines;
  }
};

// The baseline: every byte of every line read once.
unsigned byte_scan(const Editor& ed) {
  unsigned sum = 0;
  for (int i = 1; i <= ed.doc.line_count; ++i)
    for (char c : ed.doc.line_table[i].view()) sum += uint8_t(c);
  return sum;
}

// Runs `prepare` untimed, then the baseline and the command alternately.
template <class Prepare, class Command>
void against_byte_scan(benchmark::State& state, DocumentEditor& d, Prepare prepare, Command command) {
  std::vector<double> base, cmd;
  for (auto _ : state) {
    prepare();
    base.push_back(bench::seconds([&] { benchmark::DoNotOptimize(byte_scan(d.ed)); }));
    const double t = bench::seconds(command);
    cmd.push_back(t);
    state.SetIterationTime(t);
  }
  state.counters["command_us"] = bench::median(cmd) * 1e6;
  state.counters["byte_scan_us"] = bench::median(base) * 1e6;
  state.counters["ratio"] = bench::median(cmd) / bench::median(base);
}

void BM_AltF3WholeDocument(benchmark::State& state) {
  auto d = std::make_unique<DocumentEditor>();
  against_byte_scan(
      state, *d, [&] { d->fill(); }, [&] { convert_accent_shorthands(d->ed); });
}
BENCHMARK(BM_AltF3WholeDocument)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Argument 1: a display every 40 lines; 0: no displays.
void BM_FollowMathLayoutEveryMove(benchmark::State& state) {
  auto d = std::make_unique<DocumentEditor>(state.range(0) == 1);
  Editor& ed = d->ed;
  against_byte_scan(
      state, *d, [&] {},
      [&] {
        for (ed.view.cur_line = 2; ed.view.cur_line <= kLines; ++ed.view.cur_line) follow_math_layout(ed);
      });
}
BENCHMARK(BM_FollowMathLayoutEveryMove)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
