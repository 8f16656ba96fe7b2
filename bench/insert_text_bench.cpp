// Typing speed: a 3000-line document typed key by key through insert text
// on the in-memory screen (the wrap makes the lines), and a paragraph typed
// into the middle of a full document, where every wrap opens a line.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_helpers.h"
#include "common/encodings/codepage.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/tex/insert_text.h"
#include "tests/support/scripted_keys.h"

namespace {

constexpr int kDocumentLines = 3000;

struct Typist {
  Screen screen;
  ScriptedKeys keys{""};
  Editor ed{screen, keys};

  Typist() {
    // The tables the typing aids read: the national digit row and the
    // letter-case lines.
    ed.formulas.kb1_table = codepage::utf8_to_kam(
        " !\"#$%&'()*+,-./é+ľščťžýáí:ô<=>?@ABCDEFGHIJKLMNOPQRSTUVWXZYú\\ä^_`abcdefghijklmnopqrstuvwxzy{|}~");
    ed.formulas.case_line_1 = codepage::utf8_to_kam("áäčďéěíĺľňóôöŕřšťúůüýž");
    ed.formulas.case_line_2 = codepage::utf8_to_kam("ÁÄČĎÉĚÍĹĽŇÓÔÖŔŘŠŤÚŮÜÝŽ");
    allocate_line_store(ed, int64_t(1) << 24);
    ed.doc.line_count = 1;
    ed.view.cur_line = 1;
    ed.view.scr_row = 1;
    ed.modes.kb_layout = 2;
    ed.settings.autosave_limit = 1 << 30;
    ed.doc.name = "doc.tex";
    ed.doc.tex_file = true;
    editor_window(ed);
    redraw_text(ed);
  }
};

void BM_TypeDocument(benchmark::State& state) {
  const std::string text = bench::sample_text(size_t(kDocumentLines) * 77);
  size_t keys = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto t = std::make_unique<Typist>();
    state.ResumeTiming();
    for (char c : text) type_key(t->ed, uint8_t(c));
    keys += text.size();
    benchmark::DoNotOptimize(t->ed.doc.line_count);
    state.counters["lines"] = t->ed.doc.line_count;
  }
  state.counters["keys_per_second"] = benchmark::Counter(double(keys), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TypeDocument)->Unit(benchmark::kMillisecond);

void BM_TypeIntoTheMiddle(benchmark::State& state) {
  const std::string text = bench::sample_text(2000);
  const std::string filler = bench::sample_text(79).substr(0, 70);
  size_t keys = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto t = std::make_unique<Typist>();
    for (int i = 1; i <= kDocumentLines; ++i) t->ed.doc.line_table[i] = filler;
    t->ed.doc.line_count = kDocumentLines;
    t->ed.view.cur_line = kDocumentLines / 2;
    t->ed.view.scr_row = 12;
    t->ed.doc.line_table[t->ed.view.cur_line].clear();
    t->screen.goto_xy(1, 12);
    state.ResumeTiming();
    for (char c : text) type_key(t->ed, uint8_t(c));
    keys += text.size();
    benchmark::DoNotOptimize(t->ed.doc.line_count);
  }
  state.counters["keys_per_second"] = benchmark::Counter(double(keys), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TypeIntoTheMiddle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
