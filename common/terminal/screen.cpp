/*
 * Keeps the text screen in memory as cells that writing, clearing and scrolling change through
 * put(), which also marks them written. Text enters at the cursor with the current attribute and
 * stays within the active window, wrapping and scrolling there. Nothing is sent from here:
 * Presenter later compares the cells with what the terminal shows. The second half decides which
 * UTF-8 bytes stand for a cell's byte.
 */
#include "screen.h"

#include "common/encodings/codepage.h"

Screen::Screen() = default;

void Screen::resize(int rows) {
  rows = rows < kMinRows ? kMinRows : rows > kMaxRows ? kMaxRows : rows;
  // Rows cut off are reset now, so that they come back blank and unwritten if the screen grows
  // again.
  for (int r = rows + 1; r <= kMaxRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      cells_[size_t(index(c, r))] = Cell{};
      written_[size_t(index(c, r))] = false;
    }
  rows_ = rows;
  // The cursor stays where it was, on the last row at the most.
  const int col = cur_col_, row = cur_row_ < rows_ ? cur_row_ : rows_;
  // Needs the new rows_, and moves the cursor to the corner, hence the saved position. A window
  // that still fits is kept, even when the screen grows.
  if (win_bottom_ > rows_) full_window();
  cur_col_ = col;
  cur_row_ = row;
}

void Screen::window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kCols || bottom > rows_ || left > right || top > bottom) return;
  win_left_ = left;
  win_top_ = top;
  win_right_ = right;
  win_bottom_ = bottom;
  cur_col_ = left;
  cur_row_ = top;
}

void Screen::goto_xy(int col, int row) {
  const int c = win_left_ + col - 1;
  const int r = win_top_ + row - 1;
  // A target outside the window leaves the cursor where it was. With the left edge at 11, col 3 is
  // screen column 13.
  if (col < 1 || row < 1 || c > win_right_ || r > win_bottom_) return;
  cur_col_ = c;
  cur_row_ = r;
}

// Keeps the background bits: fg 30 (0x1E) on attribute 0x17 gives 0x9E, blinking yellow on blue.
void Screen::text_color(int fg) { attr_ = uint8_t((attr_ & 0x70) | (fg & 0x0F) | (fg & 0x10 ? 0x80 : 0)); }

void Screen::text_background(int bg) { attr_ = uint8_t((attr_ & 0x8F) | ((bg & 0x07) << 4)); }

void Screen::put(int col, int row, Cell c) {
  const int i = index(col, row);
  written_[i] = true;
  cells_[i] = c;
}

void Screen::clear_window() {
  for (int r = win_top_; r <= win_bottom_; ++r)
    for (int c = win_left_; c <= win_right_; ++c) put(c, r, Cell{' ', attr_});
  cur_col_ = win_left_;
  cur_row_ = win_top_;
}

void Screen::clear_to_eol() {
  for (int c = cur_col_; c <= win_right_; ++c) put(c, cur_row_, Cell{' ', attr_});
}

void Screen::scroll_up() {
  // Goes from the top down, so each row is read before it is overwritten. In a window of one row
  // only the blanking below happens.
  for (int r = win_top_; r < win_bottom_; ++r)
    for (int c = win_left_; c <= win_right_; ++c) put(c, r, cells_[index(c, r + 1)]);
  for (int c = win_left_; c <= win_right_; ++c) put(c, win_bottom_, Cell{' ', attr_});
}

void Screen::new_line() {
  cur_col_ = win_left_;
  if (cur_row_ < win_bottom_)
    ++cur_row_;
  else
    scroll_up();
}

// Filling the window's bottom right cell scrolls at once, not at the next character.
void Screen::write(char c) {
  put(cur_col_, cur_row_, Cell{uint8_t(c), attr_});
  if (cur_col_ < win_right_)
    ++cur_col_;
  else
    new_line();
}

void Screen::write(std::string_view s) {
  for (char c : s) write(c);
}

std::string Screen::row_text(int row) const {
  std::string out;
  for (int c = 1; c <= kCols; ++c) out += shown_as(cell(c, row).ch);
  return out;
}

namespace {

// The UTF-8 bytes of every byte's glyph, made once.
const std::array<std::string, 256>& glyphs() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; ++b) codepage::append_utf8(t[size_t(b)], codepage::glyph(uint8_t(b)));
    return t;
  }();
  return table;
}

// Whether a terminal gives c one column: not a control, a combining or
// zero-width character, nor a wide one (CJK, emoji).
bool one_column(char32_t c) {
  constexpr std::pair<char32_t, char32_t> kOther[] = {
      {0x0000, 0x001F}, {0x007F, 0x009F}, {0x0300, 0x036F},   {0x1100, 0x115F},   {0x1AB0, 0x1AFF},
      {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x2028, 0x202E},   {0x2060, 0x2064},   {0x20D0, 0x20FF},
      {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
      {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE00, 0xFE0F},   {0xFE20, 0xFE4F},   {0xFEFF, 0xFEFF},
      {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x1F000, 0x1FAFF}, {0x20000, 0x3FFFD}, {0xE0000, 0xE007F},
  };
  for (const auto& [low, high] : kOther)
    if (c >= low && c <= high) return false;
  return true;
}

}  // namespace

void Screen::show_byte_as(uint8_t byte, char32_t c) {
  std::string utf8;
  // For c 0 the string stays empty, which shown_as() takes as the byte's own glyph.
  if (c != 0) codepage::append_utf8(utf8, one_column(c) ? c : char32_t(0xFFFD));
  // An unchanged mapping must not raise the version, since that makes Presenter send every written
  // cell again.
  if (shown_as_[byte] == utf8) return;
  shown_as_[byte] = std::move(utf8);
  ++shown_as_version_;
}

const std::string& Screen::shown_as(uint8_t byte) const {
  return shown_as_[byte].empty() ? glyphs()[byte] : shown_as_[byte];
}
