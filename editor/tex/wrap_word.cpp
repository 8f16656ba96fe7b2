/*
 * Replaces text before the cursor by the same text inside a pair, or a bracket by a larger pair.
 * Both ways erase first, set the cursor to the gap and let insert text place the result. Since
 * insert text counts what it places, whatever is erased must be taken off the counters beforehand.
 */
#include "editor/tex/wrap_word.h"

#include <algorithm>
#include <string>

#include "editor/core/balance_counters.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/tex/insert_text.h"

namespace {

// The cursor column, brought back to just after the line's end.
int column_in_line(const Editor& ed) {
  return std::min(cursor_column(ed), int(ed.doc.line_table[ed.view.cur_line].size()) + 1);
}

// Changes the text only; the counters are left to the caller.
void erase_columns(Editor& ed, int from, int count) {
  std::string text = ed.doc.line_table[ed.view.cur_line].str();
  text.erase(size_t(from - 1), size_t(count));
  ed.doc.line_table[ed.view.cur_line] = text;
}

}  // namespace

void wrap_previous_word(Editor& ed, std::string_view prefix, std::string_view suffix) {
  // This refers to the line in the table, so the reads below see the text after the blank is
  // erased.
  const Line& line = ed.doc.line_table[ed.view.cur_line];
  if (line.empty() || line == " ") return;
  int e = std::max(column_in_line(ed) - 1, 1);
  if (line.at(e) == ' ') {
    erase_columns(ed, e, 1);
    e = std::max(e - 1, 1);
  }
  int start = 1;
  for (int c = e; c >= 1; --c)
    if (line.at(c) == ' ' || line.at(c) == '~') {
      start = c + 1;
      break;
    }
  // After two blanks, start lies past e and the word is empty, so the pair goes in with nothing
  // between.
  const std::string word = start <= e ? line.str().substr(size_t(start - 1), size_t(e - start + 1)) : "";
  // The word leaves the line and comes back inside the pair, where insert
  // text counts it again.
  count_removed(ed, word, int(word.size()));
  erase_columns(ed, start, int(word.size()));
  put_cursor(ed, start);
  insert_text(ed, std::string(prefix) + word + std::string(suffix));
}

void wrap_in_math(Editor& ed) { wrap_previous_word(ed, "$", "$ "); }
void wrap_in_italics(Editor& ed) { wrap_previous_word(ed, "{\\it ", "\\/} "); }

void grow_bracket(Editor& ed) {
  const int x = column_in_line(ed);
  const char c1 = ed.doc.line_table[ed.view.cur_line].at(x - 1);
  std::string_view pair;
  // Length of the right half, "\right" and its bracket; "\right\}" has one character more. Moving
  // back by it puts the cursor between the halves.
  int back = 7;
  switch (c1) {
    case '{': pair = "\\left\\{\\right\\}", back = 8; break;
    case '[': pair = "\\left[\\right]"; break;
    case '|': pair = "\\left|\\right|"; break;
    case '(': pair = "\\left(\\right)"; break;
    default: return wrap_previous_word(ed, "(", ") ");
  }
  // The bracket leaves the document; insert text counts the pair's braces.
  if (c1 == '{') --ed.doc.brace_balance;
  erase_columns(ed, x - 1, 1);
  put_cursor(ed, x - 1);
  insert_text(ed, pair);
  put_cursor(ed, std::max(cursor_column(ed) - back, 1));
  update_status(ed);
}
