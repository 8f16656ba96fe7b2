#include "editor/tex/completion.h"

#include <algorithm>
#include <string>

#include "common/key_source.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/tex/insert_text.h"

namespace {

constexpr int kWordMax = 12;
constexpr int kRightmostColumn = 57;
constexpr size_t kInsertedMax = 25;
constexpr std::string_view kSuffix = " ";

bool is_word_delimiter(char c) { return c == ' ' || c == '\\' || c == '~'; }

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// Adds the expressions of [from, to) that continue `word` until `found`
// holds nine. This runs for every typed key over a letter's slots and its
// overflow group, so the second character is tested before the rest.
template <typename Table>
void collect(const Table& table, int from, int to, std::string_view word, Candidates& found) {
  const size_t n = word.size();
  for (int i = from; i < to && found.count < kMaxHints; ++i) {
    const Expression& e = table[size_t(i)];
    if (e.size() > n && e.text[1] == word[1] && std::equal(word.begin() + 2, word.end(), e.text + 2))
      found.list[size_t(found.count++)] = e;
  }
}

// The columns popup row i covers: " F1", a blank, the hint and a blank.
int popup_row_width(const Editor& ed, int i) { return 5 + int(ed.hints[size_t(i)].size()); }

// Writes line `line` again over the `width` columns from `col` that the
// popup covered on `row`; where the line ends, blanks. A row past the
// document's end is all blanks.
void restore_popup_row(Editor& ed, int row, int line, int col, int width) {
  Screen& s = ed.screen;
  s.goto_xy(col, row);
  const bool highlighted = in_block(ed, line);
  if (highlighted) s.high_video();
  std::string_view text;
  if (line >= 1 && line <= ed.line_count) text = ed.line_table[line].view();
  text = int(text.size()) >= col ? text.substr(size_t(col - 1), size_t(width)) : std::string_view();
  s.write(text);
  for (int i = int(text.size()); i < width; ++i) s.write(' ');
  if (highlighted) s.low_video();
}

}  // namespace

WordSpan completion_word(std::string_view line, int x) {
  const int e = std::min(x - 1, int(line.size()));
  if (e < 1) return {};
  auto at = [&](int col) { return line[size_t(col - 1)]; };
  int s = e;
  while (!is_word_delimiter(at(s)) && s > 1 && e - s + 1 < kWordMax) --s;
  if (is_word_delimiter(at(s))) ++s;
  return {s, e};
}

Candidates completion_candidates(const FormulaTables& t, std::string_view word) {
  Candidates found;
  if (word.size() < 2) return found;
  const char first = lower_ascii(word[0]);
  if (first < 'a' || first > 'z') return found;
  const int slot = first_slot_of(first);
  collect(t.expressions, slot, slot + kSlotsPerLetter, word, found);
  collect(t.overflow, overflow_group_begin(t, first), overflow_group_end(t, first), word, found);
  return found;
}

void offer_completion(Editor& ed) {
  Screen& s = ed.screen;
  const int x = cursor_column(ed), y = s.where_y();
  const std::string_view line = current_line(ed).view();
  const WordSpan word = completion_word(line, x);
  if (word.length() < 2) return;
  const Candidates found =
      completion_candidates(ed.formulas, line.substr(size_t(word.first - 1), size_t(word.length())));
  if (found.count == 0) return;

  const int count = found.count;
  ed.hint_count = count;
  std::copy_n(found.list.begin(), count, ed.hints.begin() + 1);
  ed.popup_col = std::min(x - word.length(), kRightmostColumn);
  ed.popup_top = y - count < 1 ? y + 1 : y - count;
  ed.popup_word_length = word.length();
  set_highlight_colours(ed);
  for (int i = 1; i <= count; ++i) {
    s.goto_xy(ed.popup_col, ed.popup_top + i - 1);
    s.write(" F");
    s.write(char('0' + i));
    s.write(' ');
    s.write(ed.hints[size_t(i)].view());
    s.write(' ');
  }
  set_text_colours(ed);
  s.goto_xy(x, y);
}

void close_completion(Editor& ed) {
  const int col = cursor_column(ed);
  set_text_colours(ed);
  const int first_line = ed.cur_line - (ed.scr_row - ed.popup_top);
  for (int i = 1; i <= ed.hint_count; ++i)
    restore_popup_row(ed, ed.popup_top + i - 1, first_line + i - 1, ed.popup_col, popup_row_width(ed, i));
  ed.screen.goto_xy(col, ed.scr_row);
  ed.hint_count = 0;
}

void accept_completion(Editor& ed, int k) {
  const std::string text = ed.hints[size_t(k)].str() + std::string(kSuffix);
  const size_t from = std::min(size_t(ed.popup_word_length), text.size());
  insert_text(ed, std::string_view(text).substr(from, kInsertedMax));
}

bool completion_takes_key(Editor& ed, const Key& key) {
  if (ed.hint_count == 0) return false;
  if (key.extended() && key.scan >= scan::f(1) && key.scan < scan::f(1) + ed.hint_count) {
    accept_completion(ed, key.scan - scan::f(1) + 1);
    return true;
  }
  close_completion(ed);
  return false;
}
