// The cost of the editor's repaints: a full redraw of the text rows, a
// status row update, and cursor moves inside the window and by pages, each
// with the bytes it sends to the terminal.
#include <benchmark/benchmark.h>

#include <string>

#include "common/terminal/presenter.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/editing/cursor_moves.h"
#include "tests/support/scripted_keys.h"

namespace {

struct Document {
  Screen screen;
  ScriptedKeys keys{""};
  Editor ed{screen, keys};
  Presenter presenter;

  Document() {
    allocate_line_store(ed, int64_t(1) << 24);
    for (int i = 1; i <= 3000; ++i) ed.doc.line_table[i] = std::string(79, char('a' + i % 26));
    ed.doc.line_count = 3000;
    ed.view.cur_line = 1500;
    ed.view.scr_row = 12;
    ed.settings.autosave_limit = 1000;
    editor_window(ed);
    redraw_text(ed);
    update_status_name(ed);
    presenter.present(screen);
  }
};

template <class Step>
void run(benchmark::State& state, Step step) {
  Document d;
  size_t bytes = 0;
  for (auto _ : state) {
    step(d.ed);
    bytes = d.presenter.present(d.screen).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(bytes);
}

void BM_RedrawText(benchmark::State& state) {
  run(state, [](Editor& ed) {
    ed.view.cur_line = ed.view.cur_line == 1500 ? 1501 : 1500;  // the rows change each time
    redraw_text(ed);
  });
}
BENCHMARK(BM_RedrawText);

void BM_UpdateStatus(benchmark::State& state) {
  run(state, [](Editor& ed) {
    ++ed.doc.keys_since_save;
    update_status(ed);
  });
}
BENCHMARK(BM_UpdateStatus);

void BM_CursorDownUpInWindow(benchmark::State& state) {
  run(state, [](Editor& ed) { ed.view.scr_row == 12 ? cursor_down(ed) : cursor_up(ed); });
}
BENCHMARK(BM_CursorDownUpInWindow);

void BM_PageDownUp(benchmark::State& state) {
  run(state, [](Editor& ed) { ed.view.cur_line < 1600 ? page_down(ed) : page_up(ed); });
}
BENCHMARK(BM_PageDownUp);

}  // namespace

BENCHMARK_MAIN();
