// The PC text screen in memory: cells of a Kamenický byte and an
// attribute, an active window, a cursor and a current attribute. It has 80
// columns and the PC's 25 rows, or as many rows as the terminal has (24 and
// more) once the terminal's program resizes it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  static constexpr int kCols = 80;
  static constexpr int kRows = 25;  // the PC's, and the screen's at the start
  static constexpr int kMinRows = 24, kMaxRows = 200;

  Screen();

  // The rows there are; resize() makes them `rows` (kMinRows to kMaxRows),
  // the cells of new rows blank and never written, and the whole screen
  // the active window when the old one does not fit; the cursor stays
  // (on the last row at the most).
  int rows() const { return rows_; }
  void resize(int rows);

  // Makes the rectangle (screen coordinates, 1-based, inclusive) the active
  // window and puts the cursor at its top-left corner. Bad rectangles are
  // ignored, as on the PC.
  void window(int left, int top, int right, int bottom);
  void full_window() { window(1, 1, kCols, rows_); }

  // Cursor positions are relative to the active window.
  void goto_xy(int col, int row);
  int where_x() const { return cur_col_ - win_left_ + 1; }
  int where_y() const { return cur_row_ - win_top_ + 1; }

  // Foreground 0-15 (16 and above add the blink bit); background taken
  // modulo 8.
  void text_color(int fg);
  void text_background(int bg);
  void high_video() { attr_ |= 0x08; }
  void low_video() { attr_ &= uint8_t(~0x08); }
  void set_attr(uint8_t attr) { attr_ = attr; }
  uint8_t attr() const { return attr_; }

  void clear_window();
  void clear_to_eol();

  // The title the terminal's window shows for the program (empty: the
  // terminal's own), sent when it changes.
  void set_title(std::string_view title) { title_ = title; }
  const std::string& title() const { return title_; }

  // Writes bytes as they are (every byte is a glyph). Writing past the
  // window's right edge continues on the next row; ending the last row
  // scrolls the window up by one row.
  void write(char c);
  void write(std::string_view s);
  // Ends the row: column 1 of the next row, scrolling on the last row.
  void new_line();
  void write_line(std::string_view s) {
    write(s);
    new_line();
  }

  int win_left() const { return win_left_; }
  int win_top() const { return win_top_; }
  int win_right() const { return win_right_; }
  int win_bottom() const { return win_bottom_; }

  // Read-back in screen coordinates, 1-based.
  const Cell& cell(int col, int row) const { return cells_[index(col, row)]; }
  // The row's characters as UTF-8 glyphs, trailing blanks kept.
  std::string row_text(int row) const;
  // The cursor in screen coordinates.
  int cursor_col() const { return cur_col_; }
  int cursor_row() const { return cur_row_; }

  // Whether the program ever wrote the cell; a presenter leaves other cells
  // as the terminal had them.
  bool written(int col, int row) const { return written_[index(col, row)]; }

  // Shows `byte` as the character c instead of its glyph (a stand-in for a
  // character the code page lacks); c 0 shows the glyph again. A character
  // that does not take exactly one column of a terminal shows as U+FFFD.
  void show_byte_as(uint8_t byte, char32_t c);
  // The UTF-8 bytes that show `byte`.
  const std::string& shown_as(uint8_t byte) const;
  // Changes with every show_byte_as that changed something, so that a
  // presenter knows to send the cells again.
  unsigned shown_as_version() const { return shown_as_version_; }

 private:
  static int index(int col, int row) { return (row - 1) * kCols + (col - 1); }
  void put(int col, int row, Cell c);
  void scroll_up();

  std::array<Cell, kCols * kMaxRows> cells_{};
  std::array<bool, kCols * kMaxRows> written_{};
  std::array<std::string, 256> shown_as_{};  // empty: the byte's glyph
  unsigned shown_as_version_ = 0;
  int rows_ = kRows;
  int win_left_ = 1, win_top_ = 1, win_right_ = kCols, win_bottom_ = kRows;
  int cur_col_ = 1, cur_row_ = 1;
  uint8_t attr_ = 0x07;
  std::string title_;
};
