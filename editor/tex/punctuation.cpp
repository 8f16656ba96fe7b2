/*
 * Places punctuation marks and moves a blank typed before a mark behind it. The literal-place test
 * comes first, so that there the line keeps its blank.
 */
#include "editor/tex/punctuation.h"

#include <string>
#include <string_view>

#include "editor/core/editor.h"
#include "editor/editing/literal_place.h"
#include "editor/tex/insert_text.h"

bool take_back_blank(Editor& ed) {
  Line& line = ed.doc.line_table[ed.view.cur_line];
  int x = cursor_column(ed);
  if (x > int(line.size()) + 1) x = int(line.size()) + 1;
  put_cursor(ed, x);
  if (line.at(x - 1) != ' ') return false;
  std::string text = line.str();
  text.erase(size_t(x - 2), 1);
  line = text;
  put_cursor(ed, x - 1);
  return true;
}

void punctuation_key(Editor& ed, char key) {
  const std::string mark(1, key);
  if (at_literal_place(ed)) return insert_text(ed, mark);
  // The blank must be tried first, since the call also edits the line. "a " and "," give "a, ",
  // while "a" and "," give "a,".
  if (take_back_blank(ed) || (key != ',' && key != '.'))
    insert_text(ed, mark + " ");
  else
    insert_text(ed, mark);
}
