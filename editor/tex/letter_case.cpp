/*
 * Changes the case or the keyboard form of characters already in the current line, then writes the
 * line again and places the cursor. The forward commands change text from the cursor on, and
 * helpers that return 0 for "nothing further here" send them to the next line. The two commands
 * for the word before the cursor share one walk leftwards and differ in their stop characters and
 * in the change they apply. Columns count from 1, while string offsets count from 0.
 */
#include "editor/tex/letter_case.h"

#include <algorithm>
#include <string>

#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/layouts.h"
#include "editor/editing/case_toggle.h"
#include "editor/editing/cursor_moves.h"
#include "editor/tex/insert_text.h"

namespace {

constexpr std::string_view kCaseStops = " ~({[)}]";
// Brackets do not stop this walk, unlike the one above, because "[" and "]" are themselves keys
// with another form and must be reached to be changed.
constexpr std::string_view kFormStops = " ~({)}";
constexpr std::string_view kFormKeys = "-/0123456789=[]";

// Changes columns from..to of the current line, one character at a time.
template <class Change>
void change_columns(Editor& ed, int from, int to, Change change) {
  Line& line = current_line(ed);
  for (int col = from; col <= to && col <= int(line.size()); ++col) line.text[col - 1] = change(line.text[col - 1]);
}

// F7 and Ctrl+F3: the characters from the walk's start to the one before
// the cursor change, the line is written again and the cursor put back.
// There is no word before column 1.
template <class Change>
bool change_word_before(Editor& ed, std::string_view stops, Change change) {
  const int cursor = cursor_column(ed);
  const int x = std::min(cursor, after_end(ed));
  if (x == 1) return false;
  ed.doc.modified = true;
  change_columns(ed, walk_start(current_line(ed).view(), x, stops), x - 1, change);
  rewrite_current_line(ed);
  put_cursor(ed, cursor);
  return true;
}

}  // namespace

int walk_start(std::string_view line, int x, std::string_view stops) {
  const auto at = [&](int col) { return col >= 1 && col <= int(line.size()) ? line[size_t(col - 1)] : '\0'; };
  // Column x - 1 is taken without a test, so a stop character there is included. With "ab cd" and
  // x = 6 the walk goes from 5 to 4 and stops at the blank in column 3, giving 4.
  int col = x - 1;
  while (col > 1 && stops.find(at(col - 1)) == std::string_view::npos) --col;
  return col;
}

int after_next_blank(std::string_view line, int col) {
  const size_t blank = col >= 1 ? line.find(' ', size_t(col - 1)) : std::string_view::npos;
  if (blank == std::string_view::npos || blank + 1 >= line.size()) return 0;
  return int(blank) + 2;
}

int after_word_end(std::string_view line, int stop) {
  // As an offset, the column `stop` is already the character after it: for "ab  cd" and stop 3 the
  // search starts at offset 3, finds "c" at 4 and returns column 5.
  const size_t next = line.find_first_not_of(' ', size_t(stop));
  return next == std::string_view::npos ? 0 : int(next) + 1;
}

char kb1_other_form(std::string_view kb1_table, char c) {
  const auto kb1 = [&](char key) { return char(table_character(kb1_table, uint8_t(key))); };
  for (char key : kFormKeys)
    if (c == kb1(key)) return key;
  if (kFormKeys.find(c) != std::string_view::npos) return kb1(c);
  return c;
}

void toggle_letter(Editor& ed) {
  if (ed.view.cur_line >= ed.doc.line_count) return;
  ed.doc.modified = true;
  const int x = cursor_column(ed);
  if (x > current_length(ed)) return line_down(ed);
  case_toggle(ed, x);
  rewrite_current_line(ed, x);
  const int next = after_next_blank(current_line(ed).view(), x + 1);
  if (next == 0) return line_down(ed);
  put_cursor(ed, next);
  update_status(ed);
}

void toggle_word(Editor& ed) {
  ed.doc.modified = true;
  const int x = cursor_column(ed);
  const std::string_view line = current_line(ed).view();
  if (x > int(line.size())) return line_down(ed);
  const size_t end = line.find_first_of(" \\", size_t(x - 1));
  // The stop character belongs to the range, so on a "\" the range is that one column and the
  // cursor moves just past it.
  const int stop = end == std::string_view::npos ? int(line.size()) : int(end) + 1;
  for (int col = x; col <= stop; ++col) case_toggle(ed, col);
  rewrite_current_line(ed, x);
  const int next = end == std::string_view::npos ? 0 : after_word_end(current_line(ed).view(), stop);
  if (next == 0) return line_down(ed);
  put_cursor(ed, next);
  update_status(ed);
}

void toggle_word_before(Editor& ed) {
  const FormulaTables& t = ed.formulas;
  const auto toggle = [&](char c) { return case_partner(t.case_line_1, t.case_line_2, c); };
  if (!change_word_before(ed, kCaseStops, toggle)) return;
  const int x = cursor_column(ed);
  if (current_line(ed).at(x - 1) != ' ')
    insert_text(ed, " ");
  else
    update_status(ed);
}

void switch_word_form(Editor& ed) {
  const std::string_view table = ed.formulas.kb1_table.view();
  if (change_word_before(ed, kFormStops, [&](char c) { return kb1_other_form(table, c); })) update_status(ed);
}
