// Turns what changed on the text screen since the last presentation into
// the bytes that show it on an ECMA-48 terminal: absolute and relative
// cursor moves, SGR colours, each cell's glyph in UTF-8, erasing to the end
// of a row, and moving runs of rows with line insert and delete inside a
// scroll region. The terminals served (xterm, tmux, the Linux console) all
// erase with the current background colour.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "screen.h"

// The SGR parameters of a PC attribute: PC colour n is ANSI colour
// [0,4,2,6,1,5,3,7][n mod 8], foreground 8-15 the bright colours (90-97),
// background 40-47, the blink bit as SGR 5. Example: 0x1E gives "93;44".
std::string sgr_parameters(uint8_t attr);

// Whether two cells look the same on the terminal: equal, or both blank on
// the same background (a blank shows neither foreground nor blinking).
bool looks_same(const Cell& a, const Cell& b);

class Presenter {
 public:
  // The bytes that bring the terminal from the last presentation to the
  // screen: rows that moved as a whole are moved, then the cells the
  // program wrote that differ from what was sent, then the cursor. Cells
  // never written are not touched. Records what it sent.
  std::string present(const Screen& screen);

  // The terminal's contents are lost (it was resized, or something else was
  // drawn over it): the next presentation sends every written cell.
  void invalidate();

 private:
  struct RowMove;
  RowMove best_row_move(const Screen& screen) const;
  void move_rows(std::string& out, const Screen& screen, const RowMove& m);
  void update_row(std::string& out, const Screen& screen, int row);
  bool row_as_shown(const Screen& screen, int row) const;
  bool changed(const Screen& screen, int col, int row) const;
  void move_to(std::string& out, int col, int row);
  void set_attr(std::string& out, uint8_t attr);
  void put(std::string& out, int col, int row, const Cell& cell);
  const Screen* screen_ = nullptr;  // the one being presented
  unsigned shown_as_version_ = 0;
  void forget_cursor() { term_col_ = term_row_ = 0; }

  std::array<Cell, Screen::kCols * Screen::kMaxRows> shown_{};
  std::array<bool, Screen::kCols * Screen::kMaxRows> known_{};
  // Where the terminal's cursor is and which attribute it draws with;
  // 0 / false while unknown (at the start, after the last column, after a
  // scroll region was set).
  int term_col_ = 0, term_row_ = 0;
  uint8_t term_attr_ = 0;
  bool attr_known_ = false;
  std::string title_sent_;  // the window's title as last sent
};
