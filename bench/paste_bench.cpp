// Pasting: 100,000 characters of text with line ends pasted into a
// today's document and into one in the code page (one repaint at the end),
// beside the same characters typed key by key. The paste must take well
// under a second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_helpers.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/editing/paste.h"
#include "editor/tex/insert_text.h"
#include "tests/support/scripted_keys.h"

namespace {

constexpr size_t kPasted = 100000;

// Lines of 60 to 70 characters, every tenth a paragraph of 300.
std::string pasted_text() {
  const std::string words = bench::sample_text(kPasted);
  std::string text;
  size_t line = 0, at = 0;
  while (text.size() < kPasted) {
    const size_t length = line % 10 == 9 ? 300 : 60 + line % 11;
    text += words.substr(at % (words.size() - length), length);
    text += '\n';
    at += length;
    ++line;
  }
  text.resize(kPasted);
  return text;
}

struct Document {
  Screen screen;
  ScriptedKeys keys{""};
  Editor ed{screen, keys};
  explicit Document(bool today) {
    allocate_line_store(ed, int64_t(1) << 24);
    ed.doc.kind = today ? DocumentKind::Today : DocumentKind::CodePage;
    set_store_limits(ed, today);
    ed.doc.line_count = 1;
    ed.view.cur_line = 1;
    ed.view.scr_row = 1;
    ed.modes.kb_layout = 2;
    ed.settings.autosave_limit = 1 << 30;
    editor_window(ed);
    redraw_text(ed);
  }
};

void BM_Paste(benchmark::State& state) {
  const std::string text = pasted_text();
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<Document>(state.range(0) == 1);
    state.ResumeTiming();
    paste_text(d->ed, text);
    benchmark::DoNotOptimize(d->ed.doc.line_count);
    state.counters["rows"] = d->ed.doc.line_count;
  }
  state.SetLabel(state.range(0) == 1 ? "today's document" : "code page");
  state.counters["chars_per_second"] =
      benchmark::Counter(double(text.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Paste)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The peer: the same characters typed key by key (the line ends left out:
// the wrap makes the rows), as a terminal without its paste mode brings them.
void BM_TypeTheSameText(benchmark::State& state) {
  const std::string text = pasted_text();
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<Document>(true);
    state.ResumeTiming();
    for (const char c : text)
      if (c != '\n') type_key(d->ed, uint8_t(c));
    benchmark::DoNotOptimize(d->ed.doc.line_count);
  }
  state.counters["chars_per_second"] =
      benchmark::Counter(double(text.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TypeTheSameText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
