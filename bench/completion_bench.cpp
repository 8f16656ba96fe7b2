// Typing with completion: every key goes through the main loop and insert
// text, which looks the word before the cursor up and shows the popup. The
// database holds all 2600 slots and 2899 overflow entries: made-up
// expressions (argument 0), or the typed words themselves (argument 1),
// so that nearly every word has hints at every letter from its second on.
// The same text is typed, in the same run and in alternating rounds, into
// an editor whose database is empty, where the lookup finds nothing and no
// popup is drawn; the ratio of the medians is the cost of completion.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_helpers.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/top/main_loop.h"
#include "tests/support/scripted_keys.h"

namespace {

// Made-up expressions of 3 to 18 letters in every slot and 2899 in the
// overflow list.
void fill_made_up(FormulaTables& t) {
  auto made_up = [](char letter, unsigned n) {
    std::string e(1, letter);
    for (int i = 0; i < 2 + int(n % 16); ++i, n = n * 7 + 3) e += char('a' + n % 26);
    return e;
  };
  for (int slot = 1; slot <= kExpressionSlots; ++slot)
    t.expressions[size_t(slot)] = made_up(char('a' + (slot - 1) / kSlotsPerLetter), unsigned(slot));
  t.overflow_count = kOverflowEntries - 1;
  for (int i = 1; i <= t.overflow_count; ++i)
    t.overflow[size_t(i)] = made_up(char('a' + (i - 1) * 26 / t.overflow_count), unsigned(i * 31));
  index_overflow_list(t);
}

// Expressions continuing the words of `text`, each word with a letter
// added, in every slot and 2899 in the overflow list: nearly every word
// has hints from its second letter on.
void fill_with_typed_words(FormulaTables& t, const std::string& text) {
  std::array<int, 26> used{};
  size_t at = 0;
  auto next_word = [&]() -> std::string {
    const size_t end = text.find(' ', at);
    std::string w = text.substr(at, end - at) + "s";
    at = end + 1 < text.size() ? end + 1 : 0;
    return w;
  };
  auto is_word = [](const std::string& w) { return w[0] >= 'a' && w[0] <= 'z'; };
  for (int filled = 0; filled < kExpressionSlots;) {
    const std::string w = next_word();
    if (!is_word(w)) continue;
    const int letter = w[0] - 'a';
    if (used[size_t(letter)] == kSlotsPerLetter) continue;
    t.expressions[size_t(letter * kSlotsPerLetter + 1 + used[size_t(letter)]++)] = w;
    ++filled;
  }
  std::vector<std::string> overflow;
  while (overflow.size() < size_t(kOverflowEntries - 1))
    if (const std::string w = next_word(); is_word(w)) overflow.push_back(w + "x");
  std::stable_sort(overflow.begin(), overflow.end(),
                   [](const std::string& a, const std::string& b) { return a[0] < b[0]; });
  t.overflow_count = int(overflow.size());
  for (int i = 1; i <= t.overflow_count; ++i) t.overflow[size_t(i)] = overflow[size_t(i - 1)];
  index_overflow_list(t);
}

// The keys of a text: each character a key of its own.
std::string key_script(const std::string& text) {
  std::string script;
  for (char c : text) script += c == '<' ? "<lt>" : std::string(1, c);
  return script;
}

struct Typist {
  Screen screen;
  ScriptedKeys keys;
  Editor ed{screen, keys};

  enum class Database { Empty, MadeUp, TypedWords };
  Typist(const std::string& text, Database database) : keys(key_script(text)) {
    allocate_line_store(ed, int64_t(1) << 24);
    ed.doc.line_count = 1;
    ed.view.cur_line = 1;
    ed.view.scr_row = 1;
    ed.modes.kb_layout = ed.modes.text_layout = 2;
    ed.settings.autosave_limit = 1 << 30;
    ed.doc.lines_warn = 1 << 30;
    ed.doc.name = "doc.tex";
    ed.doc.tex_file = true;
    if (database == Database::MadeUp) fill_made_up(ed.formulas);
    if (database == Database::TypedWords) fill_with_typed_words(ed.formulas, text);
    index_overflow_list(ed.formulas);
    editor_window(ed);
    redraw_text(ed);
  }
  int type_all() {
    int hints = 0;
    while (!keys.finished()) {
      main_loop_pass(ed);
      hints += ed.popup.hint_count > 0;
    }
    return hints;
  }
};

// Argument 0: made-up expressions; 1: expressions of the typed words.
void BM_TypingWithCompletion(benchmark::State& state) {
  const std::string text = bench::sample_text(20000);
  const auto database = state.range(0) == 0 ? Typist::Database::MadeUp : Typist::Database::TypedWords;
  std::vector<double> with, without;
  int popups = 0;
  for (auto _ : state) {
    auto full = std::make_unique<Typist>(text, database);
    auto empty = std::make_unique<Typist>(text, Typist::Database::Empty);
    without.push_back(bench::seconds([&] { benchmark::DoNotOptimize(empty->type_all()); }));
    const double t = bench::seconds([&] { popups = full->type_all(); });
    with.push_back(t);
    state.SetIterationTime(t);
  }
  const double keys = double(text.size());
  state.counters["keys_with_popup"] = popups;
  state.counters["with_ns_per_key"] = bench::median(with) / keys * 1e9;
  state.counters["without_ns_per_key"] = bench::median(without) / keys * 1e9;
  state.counters["ratio"] = bench::median(with) / bench::median(without);
}
BENCHMARK(BM_TypingWithCompletion)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
