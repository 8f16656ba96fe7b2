// Search, replace and block moves in a document of the largest size the
// editor loads (2999 lines), each key as the user presses it, against a
// plain baseline over the same lines in the same run: memmem for the
// search, memmem and a string replace for the replace, one memmove of the
// document's bytes for the move. The two are timed in turns and the
// medians and their ratio printed.
#include <string.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_helpers.h"
#include "common/terminal/key_source.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/navigation/blocks.h"
#include "editor/navigation/search.h"

namespace {

constexpr int kLines = 2999;
constexpr int kRounds = 31;

// Keys played again from the start for every run.
class ReplayKeys : public KeySource {
 public:
  std::vector<uint8_t> codes;
  size_t at = 0;
  uint8_t read_code() override { return at < codes.size() ? codes[at++] : 27; }
};

struct BigDocument {
  Screen screen;
  ReplayKeys keys;
  Editor ed{screen, keys};
  std::vector<Line> original;

  explicit BigDocument(const std::function<std::string(int)>& line) {
    allocate_line_store(ed, 1 << 24);
    for (int i = 1; i <= kLines; ++i) original.emplace_back(line(i));
    ed.settings.autosave_limit = 1 << 30;
    ed.modes.kb_layout = 2;
    editor_window(ed);
    reset();
  }
  void reset() {
    for (int i = 1; i <= kLines; ++i) ed.doc.line_table[i] = original[size_t(i - 1)];
    ed.doc.line_count = kLines;
    ed.view.cur_line = 1;
    ed.view.scr_row = 1;
    ed.block.block_start = 0;
    ed.block.block_end = -1;
    ed.screen.goto_xy(1, 1);
    keys.at = 0;
  }
};

std::string text_line(int i) {
  std::string s = "riadok " + std::to_string(i) + " s textom a slovo v strede, ";
  while (s.size() < 79) s += char('a' + (s.size() * 7 + size_t(i)) % 26);
  return s;
}

double micros(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Times `editor` and `baseline` in turns, each after its own set-up.
void compare(const char* name, const std::function<void()>& setup, const std::function<void()>& editor,
             const std::function<void()>& baseline) {
  std::vector<double> e, b;
  for (int r = 0; r < kRounds; ++r) {
    setup();
    e.push_back(micros(editor));
    b.push_back(micros(baseline));
  }
  const double me = bench::median(e), mb = bench::median(b);
  std::printf("%-44s editor %10.1f us   baseline %10.1f us   ratio %6.1f\n", name, me, mb, me / mb);
}

volatile size_t sink;

void search_finding_nothing() {
  BigDocument doc(text_line);
  doc.ed.session.last_search = "nikde";
  compare(
      "search finding nothing (Alt+C, Esc)", [&] { doc.reset(); }, [&] { search_again(doc.ed); },
      [&] {
        size_t found = 0;
        for (int i = 1; i <= kLines; ++i) {
          const Line& l = doc.ed.doc.line_table[i];
          found += memmem(l.text, l.len, "nikde", 5) != nullptr;
        }
        sink = found;
      });
}

void replace_on_every_line() {
  BigDocument doc(text_line);
  const std::string prompt = "slovo\x03SLOVO\r";
  for (char c : prompt) doc.keys.codes.push_back(uint8_t(c));
  // The prompt's separator is an extended key.
  doc.keys.codes[5] = 0;
  doc.keys.codes.insert(doc.keys.codes.begin() + 6, scan::kRight);
  doc.keys.codes.insert(doc.keys.codes.end(), size_t(kLines), uint8_t('y'));
  doc.keys.codes.push_back(27);
  std::vector<std::string> out(kLines);
  compare(
      "replace a word on every line (Alt+F, y...)", [&] { doc.reset(); }, [&] { search_command(doc.ed); },
      [&] {
        for (int i = 1; i <= kLines; ++i) {
          const Line& l = doc.original[size_t(i - 1)];
          std::string s(l.view());
          if (const void* at = memmem(s.data(), s.size(), "slovo", 5))
            s.replace(size_t(static_cast<const char*>(at) - s.data()), 5, "SLOVO");
          out[size_t(i - 1)] = s;
        }
        sink = out.back().size();
      });
  for (int i = 1; i <= kLines; ++i)
    if (doc.ed.doc.line_table[i].view().find("SLOVO") == std::string_view::npos)
      std::printf("  line %d not replaced\n", i);
}

void move_half_the_document() {
  BigDocument doc(text_line);
  std::vector<Line> copy(kLines);
  compare(
      "move a block of 1500 lines (Alt+M)",
      [&] {
        doc.reset();
        doc.ed.block.block_start = 1;
        doc.ed.block.block_end = 1500;
        doc.ed.view.cur_line = kLines;
        doc.ed.view.scr_row = 23;
      },
      [&] { move_block(doc.ed); },
      [&] {
        memmove(copy.data(), &doc.ed.doc.line_table[1], sizeof(Line) * kLines);
        sink = copy.back().len;
      });
  if (doc.ed.doc.line_table[kLines].view() != doc.original[1499].view()) std::printf("  the block did not move\n");
}

}  // namespace

int main() {
  search_finding_nothing();
  replace_on_every_line();
  move_half_the_document();
}
