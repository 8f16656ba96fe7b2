/*
 * Runs a one-line prompt: each key read edits a string of code page bytes, and the whole field is
 * redrawn from the column and row where the cursor first stood.
 */
#include "editor/navigation/input_field.h"

#include "common/encodings/codepage.h"
#include "common/terminal/key_source.h"
#include "editor/core/editor.h"

namespace {

// Bytes from 128 up pass too, so accented letters of the code page can be typed.
bool is_typed_character(uint8_t ch) { return ch >= 32 && ch != ascii::kDelete; }

void show_field(Screen& s, int col, int row, int width, const std::string& text) {
  // With width 32, 40 characters show their last 31 and the cursor rests on column col + 31; width
  // must be at least 1.
  const size_t shown = std::min(text.size(), size_t(width - 1));  // one column for the cursor
  std::string cells = text.substr(text.size() - shown);
  s.goto_xy(col, row);
  s.write(cells + std::string(size_t(width) - cells.size(), ' '));
  s.goto_xy(col + int(shown), row);
}

}  // namespace

std::optional<std::string> read_field(Editor& ed, int width, size_t max_chars) {
  Screen& s = ed.screen;
  const int col = s.where_x(), row = s.where_y();
  std::string text;
  show_field(s, col, row, width, text);
  for (;;) {
    const Key key = read_key(ed.keys);
    if (key.extended()) continue;
    if (key.ch == ascii::kEnter) return text;
    if (key.ch == ascii::kEsc) return std::nullopt;
    if (key.ch == ascii::kBackspace) {
      if (!text.empty()) text.pop_back();
    } else if (is_typed_character(key.ch) && text.size() < max_chars) {
      text += char(key.ch);
    }
    show_field(s, col, row, width, text);
  }
}

std::string typed_file_name(std::string_view typed) { return codepage::kam_to_utf8(typed); }
