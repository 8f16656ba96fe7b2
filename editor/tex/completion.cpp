#include "editor/tex/completion.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/terminal/key_source.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/tex/insert_text.h"
#include "editor/tex/references.h"

namespace {

constexpr int kWordMax = 12;
constexpr int kRightmostColumn = 57;
constexpr size_t kInsertedMax = 25;
constexpr std::string_view kSuffix = " ";

bool is_word_delimiter(char c) { return c == ' ' || c == '\\' || c == '~'; }

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

bool continues(const Expression& e, std::string_view word) {
  return e.size() > word.size() && e.text[1] == word[1] && std::equal(word.begin() + 2, word.end(), e.text + 2);
}

// Scans on from found.next until nine are found: the slots of the word's
// letter, then its overflow group. This runs for every typed key, so the
// second character is tested before the rest.
void scan_on(const FormulaTables& t, char first, std::string_view word, Candidates& found) {
  const int slot = first_slot_of(first);
  for (; found.next < kSlotsPerLetter && found.count < kMaxHints; ++found.next)
    if (continues(t.expressions[size_t(slot + found.next)], word))
      found.list[size_t(found.count++)] = &t.expressions[size_t(slot + found.next)];
  const int group = overflow_group_begin(t, first) - kSlotsPerLetter;
  const int end = overflow_group_end(t, first) - group;
  for (; found.next < end && found.count < kMaxHints; ++found.next)
    if (continues(t.overflow[size_t(group + found.next)], word))
      found.list[size_t(found.count++)] = &t.overflow[size_t(group + found.next)];
}

// The letter whose expressions continue a word, or 0 for a word that
// completion does not look up.
char lookup_letter(std::string_view word) {
  if (word.size() < 2) return 0;
  const char first = lower_ascii(word[0]);
  return first >= 'a' && first <= 'z' ? first : 0;
}

// The candidates of the word before the cursor. While the word grows by
// one letter at a time, each lookup narrows the one before it.
const Candidates& look_up(Editor& ed, std::string_view word) {
  const FormulaTables& t = ed.formulas;
  const ShortString<12>& last = ed.popup.lookup_word;
  const bool grows = ed.popup.lookup_changes == t.expression_changes && last.size() >= 2 &&
                     word.size() == last.size() + 1 && word.substr(0, word.size() - 1) == last.view();
  ed.popup.lookup = grows ? narrowed_candidates(t, word, ed.popup.lookup) : completion_candidates(t, word);
  ed.popup.lookup_word = word;
  ed.popup.lookup_changes = t.expression_changes;
  return ed.popup.lookup;
}

// The columns popup row i covers: " F1", a blank, the hint and a blank.
int popup_row_width(const Editor& ed, int i) { return 5 + int(ed.popup.hints[size_t(i)].size()); }

// Writes the document's text again in columns from..to of window row
// `row`: the line shown there, blanks past its end and on rows past the
// document's end.
void restore_cells(Editor& ed, int row, int from, int to) {
  if (from > to) return;
  Screen& s = ed.screen;
  const int line = ed.view.cur_line - (ed.view.scr_row - row);
  std::string_view text;
  if (line >= 1 && line <= ed.doc.line_count) text = ed.doc.line_table[line].view();
  text = int(text.size()) >= from ? text.substr(size_t(from - 1), size_t(to - from + 1)) : std::string_view();
  const bool highlighted = in_block(ed, line);
  if (highlighted) s.high_video();
  s.goto_xy(from, row);
  s.write(text);
  for (int col = from + int(text.size()); col <= to; ++col) s.write(' ');
  if (highlighted) s.low_video();
}

void draw_popup_row(Editor& ed, int i) {
  char label[Hint::kCapacity + 5] = {' ', 'F', char('0' + i), ' '};
  const std::string_view hint = ed.popup.hints[size_t(i)].view();
  std::copy(hint.begin(), hint.end(), label + 4);
  label[4 + hint.size()] = ' ';
  ed.screen.goto_xy(ed.popup.col, ed.popup.top + i - 1);
  ed.screen.write(std::string_view(label, 5 + hint.size()));
}

// Whether row i of the popup set aside is still on the screen where the
// new popup's row i goes, with the same hint: nothing has painted over a
// popup set aside but a full redraw, which forgets it.
bool still_shown(const Editor& ed, int i, int col, int top, std::string_view hint) {
  const CompletionPopup& p = ed.popup;
  return i <= p.aside_count && col == p.aside_col && top == p.aside_top && p.hints[size_t(i)] == hint;
}

// Puts the document back where the popup set aside stood and the popup
// shown now does not.
void restore_set_aside(Editor& ed) {
  for (int i = 1; i <= ed.popup.aside_count; ++i) {
    const int row = ed.popup.aside_top + i - 1, from = ed.popup.aside_col;
    const int to = from + ed.popup.aside_width[size_t(i)] - 1;
    const int shown = row - ed.popup.top + 1;
    if (shown >= 1 && shown <= ed.popup.hint_count) {
      const int covered_from = ed.popup.col, covered_to = covered_from + popup_row_width(ed, shown) - 1;
      restore_cells(ed, row, from, std::min(to, covered_from - 1));
      restore_cells(ed, row, std::max(from, covered_to + 1), to);
    } else {
      restore_cells(ed, row, from, to);
    }
  }
  ed.popup.aside_count = 0;
}

// The keys whose operation is insert text: it sets the popup aside and
// replaces it, so they need no closing first. The prefix keys wait for
// another key and the letters of the expression mode open a page; they
// close it.
bool goes_into_text(const Editor& ed, const Key& key) {
  if (key.extended() || key.ch < 32 || key.ch == 255 || key.ch == '`' || key.ch == ';') return false;
  const bool letter = (key.ch >= 'a' && key.ch <= 'z') || (key.ch >= 'A' && key.ch <= 'Z');
  return !(letter && ed.modes.expr_mode != 0);
}

// Shows the hints of a popup whose rows are set in ed.popup already, at
// the cursor's word, above its row (below when there is no room).
void show_popup(Editor& ed, int x, int y, int col) {
  const int count = ed.popup.hint_count;
  ed.popup.col = col;
  ed.popup.top = y - count < 1 ? y + 1 : y - count;
  set_highlight_colours(ed);
  for (int i = 1; i <= count; ++i) draw_popup_row(ed, i);
  set_text_colours(ed);
  ed.screen.goto_xy(x, y);
}

// In the argument of a \ref or a \cite the popup offers the document's
// labels or citation keys that continue what is typed there; true when
// the cursor is in such an argument (no expression is offered there).
bool offer_references(Editor& ed) {
  const int x = cursor_column(ed), y = ed.screen.where_y();
  const std::string_view line = current_line(ed).view();
  const ReferenceArgument arg = reference_argument(line.substr(0, std::min(size_t(x - 1), line.size())));
  if (arg.kind == ReferenceKind::None) return false;
  std::vector<std::pair<std::string, std::string>> found;  // key, hint
  const auto offer = [&](const std::string& key, const std::string& hint) {
    if (found.size() >= size_t(kMaxHints) || key.size() <= arg.prefix.size() || !key.starts_with(arg.prefix)) return;
    if (std::none_of(found.begin(), found.end(), [&](const auto& f) { return f.first == key; }))
      found.emplace_back(key, hint);
  };
  if (arg.kind == ReferenceKind::Label)
    for (const LabelPlace& l : document_labels(ed)) offer(l.name, l.name);
  else
    for (const BibEntry& e : document_entries(ed)) offer(e.key, entry_hint(e));
  if (found.empty()) return true;
  size_t longest = 0;
  for (size_t i = 0; i < found.size(); ++i) {
    ed.popup.keys[i + 1] = found[i].first;
    ed.popup.hints[i + 1] = found[i].second;
    longest = std::max(longest, ed.popup.hints[i + 1].size());
  }
  ed.popup.hint_count = int(found.size());
  ed.popup.word_length = int(arg.prefix.size());
  ed.popup.references = true;
  const int col = std::max(1, std::min(x - int(arg.prefix.size()), Screen::kCols - 4 - int(longest)));
  show_popup(ed, x, y, col);
  return true;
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
  if (const char first = lookup_letter(word)) scan_on(t, first, word, found);
  return found;
}

Candidates narrowed_candidates(const FormulaTables& t, std::string_view word, const Candidates& shorter) {
  const char first = lookup_letter(word);
  if (word.size() < 3 || first == 0) return completion_candidates(t, word);
  Candidates found;
  for (int i = 0; i < shorter.count; ++i)
    if (continues(*shorter.list[size_t(i)], word)) found.list[size_t(found.count++)] = shorter.list[size_t(i)];
  found.next = shorter.next;
  scan_on(t, first, word, found);
  return found;
}

void offer_completion(Editor& ed) {
  ed.popup.references = false;
  if (offer_references(ed)) return;
  Screen& s = ed.screen;
  const int x = cursor_column(ed), y = s.where_y();
  const std::string_view line = current_line(ed).view();
  const WordSpan word = completion_word(line, x);
  const Candidates& found = look_up(ed, line.substr(size_t(word.first - 1), size_t(std::max(word.length(), 0))));
  if (found.count == 0) return;

  const int count = found.count;
  const int col = std::min(x - word.length(), kRightmostColumn), top = y - count < 1 ? y + 1 : y - count;
  std::array<bool, kMaxHints + 1> shown{};
  for (int i = 1; i <= count; ++i) {
    const Expression& hint = *found.list[size_t(i - 1)];
    shown[size_t(i)] = still_shown(ed, i, col, top, hint.view());
    ed.popup.hints[size_t(i)] = hint.view();
  }
  ed.popup.hint_count = count;
  ed.popup.col = col;
  ed.popup.top = top;
  ed.popup.word_length = word.length();
  set_highlight_colours(ed);
  for (int i = 1; i <= count; ++i)
    if (!shown[size_t(i)]) draw_popup_row(ed, i);
  set_text_colours(ed);
  s.goto_xy(x, y);
}

void close_completion(Editor& ed) {
  set_popup_aside(ed);
  finish_popup(ed);
}

void set_popup_aside(Editor& ed) {
  ed.popup.aside_count = ed.popup.hint_count;
  ed.popup.aside_col = ed.popup.col;
  ed.popup.aside_top = ed.popup.top;
  for (int i = 1; i <= ed.popup.hint_count; ++i) ed.popup.aside_width[size_t(i)] = popup_row_width(ed, i);
  ed.popup.hint_count = 0;
}

void finish_popup(Editor& ed) {
  if (ed.popup.aside_count == 0) return;
  const int col = cursor_column(ed), row = ed.screen.where_y();
  set_text_colours(ed);
  restore_set_aside(ed);
  ed.screen.goto_xy(col, row);
}

void accept_completion(Editor& ed, int k) {
  if (ed.popup.references) {
    // The rest of the key, and the brace that closes the argument unless
    // one follows already.
    const std::string key = ed.popup.keys[size_t(k)].str();
    const bool closed = current_line(ed).at(cursor_column(ed)) == '}';
    insert_text(ed, key.substr(std::min(size_t(ed.popup.word_length), key.size())) + (closed ? "" : "}"));
    return;
  }
  const std::string text = ed.popup.hints[size_t(k)].str() + std::string(kSuffix);
  const size_t from = std::min(size_t(ed.popup.word_length), text.size());
  insert_text(ed, std::string_view(text).substr(from, kInsertedMax));
}

bool completion_takes_key(Editor& ed, const Key& key) {
  if (ed.popup.hint_count == 0) return false;
  if (key.extended() && key.scan >= scan::f(1) && key.scan < scan::f(1) + ed.popup.hint_count) {
    accept_completion(ed, key.scan - scan::f(1) + 1);
    return true;
  }
  if (!goes_into_text(ed, key)) close_completion(ed);
  return false;
}
