/*
 * Keeps a text screen in memory, written at a cursor that wraps and scrolls inside a window.
 * Window and cursor are held in screen coordinates counted from 1, while goto_xy takes positions
 * relative to the window. The cell changes here go through put(), which also marks the cell as
 * written.
 */
#include "screen.h"

#include "codepage.h"

Screen::Screen() = default;

void Screen::window(int left, int top, int right, int bottom) {
  // An impossible window is ignored and the old one stays, cursor included.
  if (left < 1 || top < 1 || right > kCols || bottom > kRows || left > right || top > bottom) return;
  win_left_ = left;
  win_top_ = top;
  win_right_ = right;
  win_bottom_ = bottom;
  cur_col_ = left;
  cur_row_ = top;
}

void Screen::goto_xy(int col, int row) {
  // In a window whose left edge is 11, column 5 is screen column 15.
  const int c = win_left_ + col - 1;
  const int r = win_top_ + row - 1;
  if (col < 1 || row < 1 || c > win_right_ || r > win_bottom_) return;
  cur_col_ = c;
  cur_row_ = r;
}

// Bit 4 of the colour becomes the blink bit: 20 gives colour 4, blinking.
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
  // From the top down, so that each row is copied before it is overwritten.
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

void Screen::write(char c) {
  put(cur_col_, cur_row_, Cell{uint8_t(c), attr_});
  // Wrapping is immediate: a character in the window's bottom right cell scrolls the window at
  // once.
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
  for (int c = 1; c <= kCols; ++c) codepage::append_utf8(out, codepage::glyph(cell(c, row).ch));
  return out;
}
