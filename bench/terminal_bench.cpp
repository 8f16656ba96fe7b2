// The cost of showing the screen and of decoding keys: a whole repaint,
// a one-character change with a cursor move, and a stream of typed keys.
#include <benchmark/benchmark.h>

#include "common/terminal/key_decoder.h"
#include "common/terminal/presenter.h"

namespace {

// Neighbouring rows get different colours, so a repaint cannot keep one colour throughout. The
// letters run through 20 values, and the loop stops before the last column, which stays as the
// clearing left it.
void fill(Screen& screen, char c) {
  screen.clear_window();
  for (int row = 1; row <= Screen::kRows; ++row) {
    screen.goto_xy(1, row);
    screen.text_color(row % 16);
    screen.text_background(row % 8);
    for (int col = 1; col < Screen::kCols; ++col) screen.write(char(c + col % 20));
  }
}

void BM_FullRepaint(benchmark::State& state) {
  Screen screen;
  fill(screen, 'a');
  Presenter presenter;
  size_t bytes = 0;
  for (auto _ : state) {
    // The screen does not change between passes; without this call a pass after the first would
    // have no difference to send.
    presenter.invalidate();
    bytes = presenter.present(screen).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_FullRepaint);

void BM_TypeOneCharacter(benchmark::State& state) {
  Screen screen;
  fill(screen, 'a');
  Presenter presenter;
  // Shown once before the timing, so that the passes do not pay for the first full picture.
  presenter.present(screen);
  int col = 1;
  size_t bytes = 0;
  for (auto _ : state) {
    screen.goto_xy(col, 12);
    screen.write(char('A' + col % 26));
    // Runs through columns 1 to 79 and back: 78 gives 79, and 79 gives 1.
    col = col % 79 + 1;
    bytes = presenter.present(screen).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_TypeOneCharacter);

void BM_DecodeTypedKeys(benchmark::State& state) {
  std::string input;
  // Plain letters, a two-byte UTF-8 letter, Up, Ctrl+Left, F1 and the byte 7f. Each repetition
  // ends on a complete key, so no half sequence is carried into the next feed.
  for (int i = 0; i < 100; ++i) input += "text á\x1b[A\x1b[1;5D\x1bOP\x7f";
  KeyDecoder decoder;
  for (auto _ : state) benchmark::DoNotOptimize(decoder.feed(input));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(input.size()));
}
BENCHMARK(BM_DecodeTypedKeys);

}  // namespace

BENCHMARK_MAIN();
