/*
 * Moves the cursor through the document by changing cur_line and scr_row together, which leaves
 * the window where it is. At an edge row only cur_line changes and the text is redrawn, so the
 * window scrolls. Paging sets the row to the bottom one before it redraws.
 */
#include "editor/editing/cursor_moves.h"

#include <algorithm>

#include "editor/core/display.h"
#include "editor/core/editor.h"

namespace {

// Puts the cursor on `col` of the current row and shows the new place.
void move_on_row(Editor& ed, int col) {
  put_cursor(ed, col);
  update_status(ed);
}

}  // namespace

void line_down(Editor& ed) {
  if (ed.view.cur_line >= ed.doc.line_count) return;
  ++ed.view.cur_line;
  ed.view.cur_col = 1;
  if (ed.view.scr_row >= text_rows(ed)) {
    redraw_text(ed);
    return;
  }
  ++ed.view.scr_row;
  move_on_row(ed, 1);
}

void line_up(Editor& ed) {
  if (ed.view.cur_line <= 1) return;
  --ed.view.cur_line;
  ed.view.cur_col = 1;
  if (ed.view.scr_row <= 1) {
    redraw_text(ed);
    return;
  }
  --ed.view.scr_row;
  move_on_row(ed, 1);
}

void cursor_left(Editor& ed) {
  const int col = cursor_column(ed);
  if (col > 1) {
    put_cursor(ed, col - 1);
  } else if (ed.view.cur_line > 1) {
    // line_up comes first because after_end must measure the line moved to, and line_up itself
    // leaves the cursor in column 1.
    line_up(ed);
    put_cursor(ed, after_end(ed));
  }
  update_status(ed);
}

void cursor_right(Editor& ed) {
  const int col = cursor_column(ed);
  if (col > int(current_line(ed).size()) || col >= kLineMax)
    line_down(ed);
  else
    move_on_row(ed, col + 1);
}

bool cursor_up(Editor& ed) {
  if (ed.view.cur_line < 2) return false;
  --ed.view.cur_line;
  if (ed.view.scr_row <= 1) {
    redraw_text(ed);
    return true;
  }
  --ed.view.scr_row;
  // The column is kept here, where line_up goes to column 1.
  move_on_row(ed, ed.view.cur_col);
  return true;
}

// Below the last line there is nothing to move to, also on a higher row
// when a short document does not fill the window.
bool cursor_down(Editor& ed) {
  if (ed.view.cur_line >= ed.doc.line_count) return false;
  ++ed.view.cur_line;
  if (ed.view.scr_row >= text_rows(ed)) {
    redraw_text(ed);
    return true;
  }
  ++ed.view.scr_row;
  move_on_row(ed, ed.view.cur_col);
  return true;
}

void cursor_home(Editor& ed) { move_on_row(ed, 1); }

void cursor_end(Editor& ed) {
  ed.view.cur_col = after_end(ed);
  move_on_row(ed, ed.view.cur_col);
}

bool page_down(Editor& ed) {
  if (ed.doc.line_count < text_rows(ed) + 1) return false;
  ed.view.scr_row = text_rows(ed);
  ed.view.cur_line = std::min(ed.view.cur_line + text_rows(ed), ed.doc.line_count);
  redraw_text_bottom(ed);
  return true;
}

bool page_up(Editor& ed) {
  if (ed.view.cur_line < text_rows(ed) + 1) return false;
  ed.view.scr_row = text_rows(ed);
  ed.view.cur_line = std::max(ed.view.cur_line - text_rows(ed), text_rows(ed));
  redraw_text_bottom(ed);
  return true;
}

void document_start(Editor& ed) {
  if (ed.doc.line_count < text_rows(ed) + 1) return;
  ed.view.cur_line = 1;
  ed.view.scr_row = 1;
  ed.view.cur_col = 1;
  redraw_text(ed);
}

void document_end(Editor& ed) {
  ed.view.cur_line = ed.doc.line_count;
  ed.view.scr_row = text_rows(ed);
  redraw_text_bottom(ed);
}

int next_word_column(std::string_view line, int col) {
  const int len = int(line.size());
  // A blank under the cursor counts as the gap: in "ab  cd", columns 1 to 4 all give 5, and column
  // 5 gives 0.
  for (int i = std::max(col, 1); i <= len; ++i) {
    if (line[size_t(i - 1)] != ' ') continue;
    if (i >= len) return 0;
    for (int j = i + 1; j <= len; ++j)
      if (line[size_t(j - 1)] != ' ') return j;
  }
  return 0;
}

void next_word(Editor& ed) {
  const int col = next_word_column(current_line(ed).view(), cursor_column(ed));
  if (col == 0)
    line_down(ed);
  else
    move_on_row(ed, col);
}
