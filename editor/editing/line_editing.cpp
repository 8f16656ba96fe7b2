#include "editor/editing/line_editing.h"

#include <algorithm>
#include <string>

#include "common/terminal/key_source.h"
#include "editor/core/balance_counters.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/key_map.h"
#include "editor/editing/break_position.h"
#include "editor/editing/case_toggle.h"
#include "editor/editing/place_text.h"
#include "editor/editing/undelete.h"

namespace {

// Enter in replace mode indents the new line from this string.
constexpr std::string_view kIndentation = "                              ";
static_assert(kIndentation.size() == 30);

bool is_case_delimiter(char c) { return std::string_view(" ~\\({[)}]-=/+").find(c) != std::string_view::npos; }

// The window shows past the end of the document on its bottom row.
bool bottom_past_end(const Editor& ed) {
  return ed.view.cur_line - ed.view.scr_row + text_rows(ed) > ed.doc.line_count;
}

void move_row_down(Editor& ed) {
  if (ed.view.scr_row < text_rows(ed)) ++ed.view.scr_row;
}

// Joins the next line to the current one, which is neither empty nor
// longer than 78 characters; the cursor goes to the end of the line it
// ends on.
// Rows of one run are one line of the file already: they are joined as
// they stand, with no blank between them and no indentation taken.
void join_with_next(Editor& ed) {
  const bool one_line = ed.doc.line_table.continued(ed.view.cur_line);
  std::string joined = current_line(ed).str();
  if (joined.back() != ' ' && !one_line) joined += ' ';
  const std::string next = ed.doc.line_table[ed.view.cur_line + 1].str();
  const int indent = one_line ? 0 : leading_spaces(next);
  joined += next.substr(size_t(indent));

  if (joined.size() < size_t(kLineMax)) {
    const bool next_goes_on = ed.doc.line_table.continued(ed.view.cur_line + 1);
    current_line(ed) = joined;
    ++ed.view.cur_line;
    close_lines(ed, 1);
    --ed.view.cur_line;
    ed.doc.line_table.set_continued(ed.view.cur_line, next_goes_on);
  } else {
    const int p = join_break(joined);
    current_line(ed) = joined.substr(0, size_t(p));
    ed.doc.line_table[ed.view.cur_line + 1] = std::string(size_t(indent), ' ') + joined.substr(size_t(p));
    ++ed.view.cur_line;
  }
  ed.view.cur_col = after_end(ed);
}

// Alt+O and Alt+Y end by going down one line, in insert mode throughout;
// `full_redraw` is the repaint used when that scrolls the window.
void go_down_after_comment(Editor& ed, void (*full_redraw)(Editor&)) {
  if (ed.view.cur_line >= ed.doc.line_count) return;
  ++ed.view.cur_line;
  if (ed.view.scr_row < text_rows(ed)) {
    ++ed.view.scr_row;
    put_cursor(ed, cursor_column(ed));
    update_status(ed);
  } else {
    full_redraw(ed);
  }
}

}  // namespace

int join_break(std::string_view joined) {
  const size_t last = std::min(joined.size(), size_t(kLineMax - 1));
  const size_t blank = joined.substr(0, last).rfind(' ');
  return blank == std::string_view::npos ? 1 : int(blank) + 1;
}

int case_word_start(std::string_view line, int c) {
  const auto at = [&](int col) { return col >= 1 && col <= int(line.size()) ? line[size_t(col - 1)] : '\0'; };
  int col = std::max(c - 1, 1);
  if (at(col) == ' ') col = std::max(col - 1, 1);
  for (; col >= 1; --col)
    if (is_case_delimiter(at(col))) return col + 1;
  return 1;
}

namespace {

// The new row is a line of the file of its own: in a run, the rows before
// it end their line, and the rows after it go on as the next line.
void keep_own_line(Editor& ed, int row) {
  ed.doc.line_table.set_continued(row, false);
  ed.doc.line_table.clear_line_end(row);  // a new line ends as the document's first does
  if (row > 1) ed.doc.line_table.set_continued(row - 1, false);
}

}  // namespace

void open_line_below(Editor& ed) {
  const int c = cursor_column(ed);
  const bool was_empty = current_line(ed).empty();
  open_lines(ed, 1);
  keep_own_line(ed, c == 1 ? ed.view.cur_line : ed.view.cur_line + 1);
  if (c == 1) {
    // The new empty line stands above the text; only on an empty line does
    // the cursor walk down onto the copy.
    current_line(ed).clear();
    if (was_empty) {
      ++ed.view.cur_line;
      move_row_down(ed);
    }
  } else {
    ++ed.view.cur_line;
    const int indent = leading_spaces(current_line(ed));
    current_line(ed) = ed.modes.replace_mode ? kIndentation.substr(0, size_t(indent)) : "";
  }
  if (ed.view.scr_row == text_rows(ed)) {
    ed.view.cur_col = after_end(ed);
    redraw_text(ed);
    return;
  }
  if (c > 1) ++ed.view.scr_row;
  redraw_from_row(ed);
  // Replace mode indents the new line, so the cursor and the status row's
  // column come after the blanks.
  put_cursor(ed, after_end(ed));
  update_status(ed);
}

void split_line(Editor& ed) {
  const int c = cursor_column(ed);
  open_lines(ed, 1);
  const std::string line = current_line(ed).str();
  const size_t head = std::min(size_t(c - 1), line.size());
  ed.doc.line_table[ed.view.cur_line + 1] = line.substr(head);
  current_line(ed) = line.substr(0, head);
  ed.view.cur_col = c;
  redraw_text(ed);
}

void join_next_line(Editor& ed) {
  // The last three lines are not joined to their successors.
  if (ed.view.cur_line >= ed.doc.line_count - 2) return;
  bool over_empty_line = false;
  if (current_line(ed).empty()) {
    ++ed.view.cur_line;
  } else if (ed.doc.line_table[ed.view.cur_line + 1].empty()) {
    ed.view.cur_line += 2;
    over_empty_line = true;
  } else if (current_length(ed) > kLineMax - 2) {
    ++ed.view.cur_line;
  } else {
    join_with_next(ed);
  }
  if (bottom_past_end(ed)) move_row_down(ed);
  if (over_empty_line) move_row_down(ed);
  redraw_text(ed);
}

void repeat_line(Editor& ed) {
  const int col = cursor_column(ed);
  ed.doc.modified = true;
  open_lines(ed, 1);
  ++ed.view.cur_line;
  move_row_down(ed);
  const Line& copy = current_line(ed);
  count_inserted(ed, copy.view(), int(copy.size()));
  if (ed.view.scr_row == text_rows(ed)) {
    ed.view.cur_col = col;
    redraw_text(ed);
  } else {
    redraw_from_row(ed);
  }
  put_cursor(ed, col);
  update_status(ed);
}

void delete_to_line_end(Editor& ed) {
  const int col = cursor_column(ed);
  if (col > current_length(ed)) return;
  ed.doc.modified = true;
  // The cut text leaves the document, so it leaves the counters too.
  const std::string cut = current_line(ed).str().substr(size_t(col - 1));
  count_removed(ed, cut, int(cut.size()));
  current_line(ed) = current_line(ed).view().substr(0, size_t(col - 1));
  ed.screen.clear_to_eol();
  update_status(ed);
}

// A line too full for the "%" in front of it would wrap, and the part
// carried on would be live text again: it goes onto a new line of its own,
// behind a "%" too.
void comment_out_full_line(Editor& ed) {
  const std::string work = "%" + current_line(ed).str();
  const int p = line_wrap::insert_break(work);
  current_line(ed) = std::string_view(work).substr(0, size_t(p));
  open_lines(ed, 1);
  ed.doc.line_table[ed.view.cur_line + 1] = "%" + work.substr(size_t(p));
  ed.doc.modified = true;
  ++ed.doc.keys_since_save;
  ed.view.cur_col = 2;
  redraw_text(ed);
  ed.view.edit_col = 2;
  ed.view.edit_line = ed.view.cur_line;
  ed.view.edit_row = ed.view.scr_row;
}

void comment_out_line(Editor& ed) {
  const bool replace = ed.modes.replace_mode;
  ed.modes.replace_mode = false;
  if (current_line(ed).at(1) != '%') {
    if (current_length(ed) >= kLineMax - 1) {
      comment_out_full_line(ed);
    } else {
      put_cursor(ed, 1);
      place_text(ed, "%");
    }
  }
  go_down_after_comment(ed, redraw_text);
  ed.modes.replace_mode = replace;
}

void uncomment_line(Editor& ed) {
  const bool replace = ed.modes.replace_mode;
  ed.modes.replace_mode = false;
  if (current_line(ed).at(1) == '%') {
    // The line gets one shorter: its last place on the row is blanked.
    put_cursor(ed, current_length(ed));
    ed.screen.write(' ');
    current_line(ed) = current_line(ed).view().substr(1);
    put_cursor(ed, 1);
    place_text(ed, "");
    put_cursor(ed, 1);
  }
  go_down_after_comment(ed, redraw_text_bottom);
  ed.modes.replace_mode = replace;
}

void type_column_separator(Editor& ed) {
  place_text(ed, "&");
  place_text(ed, " ");
}

void toggle_word_case(Editor& ed) {
  const Line& line = current_line(ed);
  if (line.empty() || line == " ") return;
  const int c = std::min(cursor_column(ed), int(line.size()) + 1);
  const int start = case_word_start(line.view(), c);
  if (start > int(line.size())) return;
  case_toggle(ed, start);
  ed.doc.modified = true;
  put_cursor(ed, start);
  if (in_block(ed, ed.view.cur_line)) ed.screen.high_video();
  ed.screen.write(line.at(start));
  ed.screen.low_video();
  put_cursor(ed, c);
  update_status(ed);
}

void bind_line_editing_keys(KeyMap& m) {
  m.bind_character(ascii::kEnter, open_line_below, "a new line");
  m.bind_character(ascii::kCtrlEnter, split_line, "split the line");
  m.bind_character(ascii::ctrl('\\'), join_next_line, "join the next line");
  m.bind_character(ascii::kBackspace, delete_char_before, "delete the character before");
  m.bind_character(ascii::kTab, type_column_separator, "a column separator");
  m.bind_character(ascii::ctrl('V'), toggle_word_case, "the word in capitals or not");
  m.bind_extended(scan::kDel, delete_char_at, "delete the character");
  m.bind_extended(scan::kCtrlLeft, delete_line, "delete the line");
  m.bind_extended(scan::alt_letter('u'), restore_line, "restore the line");
  m.bind_extended(scan::kCtrlRight, repeat_line, "repeat the line");
  m.bind_extended(scan::shift_f(2), delete_to_line_end, "delete to the line end");
  m.bind_extended(scan::alt_letter('d'), delete_word, "delete the word");
  m.bind_extended(scan::alt_letter('o'), comment_out_line, "comment the line out");
  m.bind_extended(scan::alt_letter('y'), uncomment_line, "uncomment the line");
}
