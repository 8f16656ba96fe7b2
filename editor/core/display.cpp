#include "editor/core/display.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/base/number_field.h"
#include "common/encodings/text_encoding.h"
#include "common/tex/root_document.h"
#include "editor/core/editor.h"
#include "editor/core/layouts.h"
#include "editor/core/runs.h"

namespace {

constexpr int kLastStatusCol = 79;  // column 80 of the status row is never written

constexpr std::string_view kKeyHelp =
    "^F1help esc->F4text _2data 5tex ^5view 6blktex ^6bvi ^4spell "
    "9sq ^9q 10key ";

// Writes on the status row without ever reaching its last column: a write
// there would end the window's last row and scroll the editor window.
void write_status(Screen& s, std::string_view text) {
  const int room = kLastStatusCol - s.where_x() + 1;
  if (room > 0) s.write(text.substr(0, std::min(text.size(), size_t(room))));
}

void write_status_at(Screen& s, int col, std::string_view text) {
  s.goto_xy(col, s.rows() - 1);
  write_status(s, text);
}

void set_colours(Screen& s, int fg, int bg) {
  s.text_color(fg);
  s.text_background(bg);
}

// The mark in column 80 of a row whose line goes on on the next row, in a
// colour of its own; it is no part of the text.
constexpr char kRunMark = '\x1A';  // an arrow to the right
constexpr int kRunMarkColour = 14;

void draw_run_mark(Editor& ed, int row, int line) {
  if (line < 1 || line > ed.doc.line_count || !ed.doc.line_table.continued(line)) return;
  if (ed.doc.line_table[line].size() >= size_t(kLineMax)) return;
  Screen& s = ed.screen;
  const uint8_t attr = s.attr();
  const int col = s.where_x(), at_row = s.where_y();
  s.text_color(kRunMarkColour);
  s.goto_xy(kLineMax, row);
  s.write(kRunMark);
  s.set_attr(attr);
  s.goto_xy(col, at_row);
}

}  // namespace

// An edit that ends or continues a run may change the mark of a row that
// it does not redraw (the row above a deleted one). The completion popup's
// rows are left as they are.
void refresh_run_marks(Editor& ed) {
  // A load repaints every row: a document in the code page has no marks.
  if (!holds_runs(ed)) return;
  Screen& s = ed.screen;
  for (int row = 1; row <= text_rows(ed); ++row) {
    if (ed.popup.hint_count > 0 && row >= ed.popup.top && row < ed.popup.top + ed.popup.hint_count) continue;
    const int line = ed.view.cur_line - ed.view.scr_row + row;
    const bool in_document = line >= 1 && line <= ed.doc.line_count;
    const bool short_row = !in_document || ed.doc.line_table[line].size() < size_t(kLineMax);
    const bool wanted = in_document && short_row && ed.doc.line_table.continued(line);
    const bool shown = short_row && s.cell(kLineMax, row + s.win_top() - 1).ch == uint8_t(kRunMark);
    if (wanted == shown) continue;
    if (wanted) {
      draw_run_mark(ed, row, line);
      continue;
    }
    const uint8_t attr = s.attr();
    const int col = s.where_x(), at_row = s.where_y();
    set_text_colours(ed);
    if (in_document && in_block(ed, line))
      s.high_video();
    else
      s.low_video();
    s.goto_xy(kLineMax, row);
    s.write(' ');
    s.set_attr(attr);
    s.goto_xy(col, at_row);
  }
}

namespace {

// Draws line `line` on text row `row`. The next row is reached by
// positioning, so a line of 80 characters fills its row and nothing more.
// Every row sets its own intensity, so that a caller's block highlight
// never spills onto the rows outside the block.
void draw_text_row(Editor& ed, int row, int line) {
  Screen& s = ed.screen;
  s.goto_xy(1, row);
  const bool highlighted = in_block(ed, line);
  if (highlighted)
    s.high_video();
  else
    s.low_video();
  s.clear_to_eol();
  if (line >= 1 && line <= ed.doc.line_count) s.write(ed.doc.line_table[line].view());
  draw_run_mark(ed, row, line);
  s.goto_xy(1, row + 1);
  if (highlighted) s.low_video();
}

// Rows first_row..23, first_row showing line first_line.
void draw_text_rows(Editor& ed, int first_row, int first_line) {
  for (int row = first_row; row <= text_rows(ed); ++row) draw_text_row(ed, row, first_line + row - first_row);
}

// Puts the cursor back on the current row after a redraw; put_cursor
// brings a column the row lacks (from a damaged position line) into it.
void return_to_current_row(Editor& ed) { put_cursor(ed, ed.view.cur_col); }

std::string_view typing_aids_word(bool on) { return on ? "dc " : "dd "; }

std::string_view expr_mode_word(int v) {
  switch (v) {
    case 0: return "of ";
    case 1: return "on ";
    case 2: return "ON ";
    default: return "   ";
  }
}

}  // namespace

// A layout outside 1 to 5 (possible from the settings line) shows blanks,
// so that the fields after it keep their columns.
std::string_view layout_word(int v) {
  switch (v) {
    case layout::kSlovak: return "slo ";
    case layout::kEnglish: return "eng ";
    case layout::kRussian: return "rus ";
    case layout::kKb1: return "kb1 ";
    case layout::kKb2: return "kb2 ";
    default: return "    ";
  }
}

namespace {

std::string_view replace_mode_word(bool replace) { return replace ? "rep" : "ins"; }

std::string balance_fields(const Editor& ed) {
  return number_field(ed.doc.brace_balance, 3) + number_field(ed.doc.env_balance, 3);
}

}  // namespace

void set_message_colours(Editor& ed) { set_colours(ed.screen, 2, 0); }
void set_text_colours(Editor& ed) { set_colours(ed.screen, 3, ed.modes.bg_colour); }
void set_highlight_colours(Editor& ed) { set_colours(ed.screen, 14, 3); }
void set_countdown_colours(Editor& ed) { set_colours(ed.screen, 7, 1); }

void leave_screen(Editor& ed) {
  set_colours(ed.screen, 7, 0);
  ed.screen.low_video();
  ed.screen.clear_window();
}

void editor_window(Editor& ed) { ed.screen.window(1, 2, Screen::kCols, ed.screen.rows()); }

void draw_key_help_line(Editor& ed) {
  Screen& s = ed.screen;
  s.window(1, 1, Screen::kCols, 1);
  set_message_colours(ed);
  // A today's document's limit has five digits, which take the blank
  // before them: the row's last column stays unwritten.
  const std::string limit = std::to_string(std::min(ed.doc.lines_max, kRunLinesMax - 1));
  s.write(limit.size() < 5 ? kKeyHelp : kKeyHelp.substr(0, kKeyHelp.size() - 1));
  s.write(limit);
  s.clear_to_eol();
  set_text_colours(ed);
  editor_window(ed);
}

namespace {

// A full redraw paints over the popup shown and over one that insert text
// has set aside: neither needs taking away any more.
void forget_popup(Editor& ed) {
  ed.popup.hint_count = 0;
  ed.popup.aside_count = 0;
}

}  // namespace

void redraw_text(Editor& ed) {
  draw_text_rows(ed, 1, ed.view.cur_line - ed.view.scr_row + 1);
  return_to_current_row(ed);
  update_status(ed);
  forget_popup(ed);
}

void redraw_text_bottom(Editor& ed) {
  draw_text_rows(ed, 1, ed.view.cur_line - text_rows(ed) + 1);
  put_cursor(ed, ed.view.cur_col);
  update_status(ed);
  forget_popup(ed);
}

void redraw_from_row(Editor& ed) {
  draw_text_rows(ed, ed.view.scr_row, ed.view.cur_line);
  put_cursor(ed, 1);
  update_status(ed);
}

void update_status(Editor& ed) {
  Screen& s = ed.screen;
  const int row = s.where_y();

  s.goto_xy(1, status_row(ed));
  set_message_colours(ed);
  // Lines of the file; the column is the row's.
  const auto file_line = [&](int line) { return file_line_of(ed, line); };
  write_status(s, number_field(file_line(ed.view.cur_line), 5) + number_field(ed.view.cur_col, 3) +
                      number_field(file_line_count(ed), 5) + std::string(20, ' '));
  if (math_mode_on(ed)) write_status_at(s, 15, "$");
  write_status_at(s, 74, balance_fields(ed));
  if (ed.block.block_start > 0) {
    const int start = file_line(ed.block.block_start);
    const int export_line = file_line(ed.view.cur_line) - start + 1 + file_line(ed.doc.body_start);
    write_status_at(
        s, 17, number_field(start, 4) + number_field(file_line(ed.block.block_end), 5) + number_field(export_line, 6));
  }
  const int countdown = ed.settings.autosave_limit - ed.doc.keys_since_save;
  if (countdown < 50) {
    set_countdown_colours(ed);
    write_status_at(s, 32, std::to_string(countdown));
  }
  if (ed.settings.char_code_switch == 'y') {
    const Line& line = ed.doc.line_table[ed.view.cur_line];
    if (ed.view.cur_col >= 1 && int(line.size()) >= ed.view.cur_col) {
      set_highlight_colours(ed);
      write_status_at(s, 14, std::to_string(uint8_t(line.at(ed.view.cur_col))));
    }
  }
  set_text_colours(ed);
  s.goto_xy(ed.view.cur_col, row);
}

namespace {

// A message in rows of at most `width` characters, broken at blanks (a
// word wider than a row is cut), at most `most` rows.
std::vector<std::string_view> message_rows(std::string_view text, size_t width, size_t most) {
  std::vector<std::string_view> rows;
  while (!text.empty() && rows.size() < most) {
    size_t cut = text.size() <= width ? text.size() : text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = std::min(width, text.size());
    rows.push_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  return rows;
}

}  // namespace

void show_on_status_row(Editor& ed, std::string_view text) {
  // A message wider than the row (TeX's words) is shown whole: its first
  // rows above the status row, over the text until the next key.
  constexpr size_t kMostRows = 6;
  Screen& s = ed.screen;
  const int col = s.where_x(), row = s.where_y();
  s.window(1, 2, Screen::kCols, s.rows());
  set_message_colours(ed);
  const std::vector<std::string_view> rows = message_rows(text, Screen::kCols - 1, kMostRows);
  ed.view.message_rows = std::max(0, int(rows.size()) - 1);
  for (size_t i = 0; i < std::max<size_t>(rows.size(), 1); ++i) {
    s.goto_xy(1, status_row(ed) - ed.view.message_rows + int(i));
    s.clear_to_eol();
    if (i < rows.size()) s.write(rows[i]);
  }
  ed.view.status_message = true;
  editor_window(ed);
  set_text_colours(ed);
  s.goto_xy(col, row);
}

void redraw_resized(Editor& ed) {
  ed.view.drawn_rows = ed.screen.rows();
  const int rows = text_rows(ed);
  ed.view.scr_row = std::min(ed.view.scr_row, rows);
  ed.view.edit_row = std::min(ed.view.edit_row, rows);
  ed.view.jump_row = std::min(ed.view.jump_row, rows);
  ed.popup.hint_count = 0;
  ed.view.message_rows = 0;
  ed.view.status_message = false;
  draw_key_help_line(ed);
  set_text_colours(ed);
  put_cursor(ed, ed.view.cur_col);
  redraw_text(ed);
  update_status(ed);
  update_status_name(ed);
}

void show_title(Editor& ed) { ed.screen.set_title((ed.doc.modified ? "* " : "") + ed.doc.name); }

void update_status_name(Editor& ed) {
  Screen& s = ed.screen;
  ed.doc.tex_file = is_tex_name(ed.doc.name);
  set_message_colours(ed);
  s.goto_xy(34, status_row(ed));
  s.clear_to_eol();
  write_status(s, status_name_field(name_for_screen(ed.doc.name)));
  std::string fields;
  fields += typing_aids_word(ed.modes.typing_aids);
  fields += expr_mode_word(ed.modes.expr_mode);
  fields += layout_word(ed.modes.kb_layout);
  fields += replace_mode_word(ed.modes.replace_mode);
  write_status_at(s, 61, fields + balance_fields(ed));
  set_text_colours(ed);
  put_cursor(ed, ed.view.cur_col);
}

std::string status_name_field(std::string_view shown_name) {
  constexpr size_t kWidth = 26;  // and a blank before column 61
  if (shown_name.size() <= kWidth) return std::string(shown_name);
  return std::string(shown_name.substr(0, kWidth - 1)) + "~";
}

void rewrite_current_line(Editor& ed, int from) {
  Screen& s = ed.screen;
  const Line& line = current_line(ed);
  const bool highlighted = in_block(ed, ed.view.cur_line);
  s.goto_xy(from, ed.view.scr_row);
  if (highlighted) s.high_video();
  if (from <= int(line.size())) s.write(line.view().substr(size_t(from - 1)));
  // The cursor stands after the written text, where a caller that wants it
  // elsewhere puts it.
  ed.view.cur_col = s.where_x();
  // A line of 80 characters fills its row; clearing after it would clear
  // the row below.
  if (line.size() < size_t(kLineMax)) s.clear_to_eol();
  draw_run_mark(ed, ed.view.scr_row, ed.view.cur_line);
  if (highlighted) s.low_video();
}
