#include "editor/navigation/jumps.h"

#include <algorithm>
#include <string>

#include "common/base/number_field.h"
#include "common/terminal/key_source.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/runs.h"
#include "editor/core/typed_text.h"
#include "editor/tex/display_math.h"

namespace {

constexpr int kMaxDigits = 5;
// The jump mark's line is saved in a field of five characters.
constexpr int kLowestMark = -9999, kHighestMark = 99999;
constexpr int kPromptRight = 32;
constexpr std::string_view kGotoPrompt = "goto line-> ";

struct Place {
  int col, line, row;
  bool operator==(const Place&) const = default;
};

Place cursor_place(const Editor& ed) { return {cursor_column(ed), ed.view.cur_line, ed.view.scr_row}; }
Place edit_place(const Editor& ed) { return {ed.view.edit_col, ed.view.edit_line, ed.view.edit_row}; }

void set_edit_place(Editor& ed, Place p) {
  ed.view.edit_col = p.col;
  ed.view.edit_line = p.line;
  ed.view.edit_row = p.row;
}

void set_jump_mark(Editor& ed, Place p) {
  ed.view.jump_col = p.col;
  ed.view.jump_line = p.line;
  ed.view.jump_row = p.row;
}

bool in_document(const Editor& ed, int line) { return line >= 1 && line <= ed.doc.line_count; }

// Goes to the jump mark, which then holds the last-edit position. A mark
// whose row would leave empty rows below the document's end is shown on
// the bottom row. The layout follows the cursor into or out of a display.
void go_to_jump_mark(Editor& ed) {
  ed.view.cur_line = ed.view.jump_line;
  ed.view.cur_col = ed.view.jump_col;
  ed.view.scr_row = ed.view.jump_row;
  const int rows = text_rows(ed);
  if (ed.view.scr_row != rows && ed.doc.line_count < ed.view.cur_line - ed.view.scr_row + rows) ed.view.scr_row = rows;
  set_jump_mark(ed, edit_place(ed));
  redraw_text(ed);
  follow_math_layout(ed);
}

// Reads the line number in the one-row window; nothing on Esc. Only a sign
// in front and five digits are taken, so that the number fits its field.
std::optional<int> read_line_number(Editor& ed) {
  Screen& s = ed.screen;
  for (;;) {
    s.window(1, s.rows(), kPromptRight, s.rows());
    set_message_colours(ed);
    s.clear_window();
    s.goto_xy(2, 1);
    s.write(kGotoPrompt);
    TypedText typed(s);
    for (;;) {
      const Key key = read_key(ed.keys);
      if (key.extended()) continue;
      if (key.ch == ascii::kEsc) return std::nullopt;
      if (key.ch == ascii::kEnter) break;
      const std::string& text = typed.text();
      const int digits = int(text.size()) - (text.empty() || ascii::is_digit(text[0]) ? 0 : 1);
      const bool sign = (key.ch == '-' || key.ch == '+') && text.empty();
      if (key.ch == ascii::kBackspace)
        typed.take_back();
      else if (sign || (ascii::is_digit(key.ch) && digits < kMaxDigits))
        typed.add(char(key.ch));
    }
    if (const std::optional<int> number = parse_line_number(typed.text())) return number;
  }
}

}  // namespace

// Steps over one sign, then limits what remains to five characters, so the value fits an int:
// "-12" gives -12, "123456" gives nothing.
std::optional<int> parse_line_number(std::string_view text) {
  size_t at = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) negative = text[at++] == '-';
  if (text.size() - at > size_t(kMaxDigits)) return std::nullopt;
  const std::optional<long> value = digits_value(text.substr(at));
  if (!value) return std::nullopt;
  return negative ? -int(*value) : int(*value);
}

void show_line_not_found(Editor& ed, int line) {
  Screen& s = ed.screen;
  set_message_colours(ed);
  s.goto_xy(2, status_row(ed));
  s.write("line " + std::to_string(line) + " ->not found          ");
  set_text_colours(ed);
}

void show_found_place(Editor& ed, int line, int col) {
  ed.view.cur_line = line;
  ed.view.scr_row = line == ed.doc.line_count ? text_rows(ed) : text_rows(ed) - 1;
  ed.view.cur_col = std::clamp(col, 1, kLineMax);
  redraw_text(ed);
}

void remember_place(Editor& ed) {
  const Place here = cursor_place(ed);
  set_jump_mark(ed, here);
  set_edit_place(ed, here);
  Screen& s = ed.screen;
  set_message_colours(ed);
  s.goto_xy(1, status_row(ed));
  s.write(" line back ok!!    ");
  set_text_colours(ed);
  put_cursor(ed, here.col);
}

bool return_jump(Editor& ed) {
  const Place here = cursor_place(ed);
  if (!in_document(ed, ed.view.jump_line)) {
    show_line_not_found(ed, ed.view.jump_line);
    put_cursor(ed, here.col);
    return false;
  }
  if (here != edit_place(ed)) {
    set_jump_mark(ed, edit_place(ed));
    set_edit_place(ed, here);
  }
  go_to_jump_mark(ed);
  return true;
}

void return_jump_key(Editor& ed) { return_jump(ed); }

void goto_line(Editor& ed) {
  const Place here = cursor_place(ed);
  ed.view.cur_col = here.col;
  const std::optional<int> number = read_line_number(ed);
  editor_window(ed);
  if (!number) {
    put_cursor(ed, here.col);
    update_status(ed);
    update_status_name(ed);
    return;
  }
  // The number names a line of the file: of a today's document, its first row.
  const int row = first_row_of(ed, *number);
  ed.view.jump_line = std::clamp(row, kLowestMark, kHighestMark);
  if (!in_document(ed, row)) {
    show_line_not_found(ed, *number);
    put_cursor(ed, here.col);
    return;
  }
  set_text_colours(ed);
  set_edit_place(ed, here);
  ed.view.jump_row = text_rows(ed);
  ed.view.jump_col = 1;
  go_to_jump_mark(ed);
}
