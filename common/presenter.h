// Turns what changed on the text screen since the last presentation into
// the bytes that show it on an ECMA-48 terminal: absolute cursor
// positioning, SGR colours and each cell's glyph in UTF-8.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "screen.h"

// The SGR parameters of a PC attribute: PC colour n is ANSI colour
// [0,4,2,6,1,5,3,7][n mod 8], foreground 8-15 the bright colours (90-97),
// background 40-47, the blink bit as SGR 5. Example: 0x1E gives "93;44".
std::string sgr_parameters(uint8_t attr);

class Presenter {
 public:
  // The bytes that bring the terminal from the last presentation to the
  // screen: the cells the program wrote that differ from what was sent, then
  // the cursor. Cells never written are not touched. Records what it sent.
  std::string present(const Screen& screen);

  // The terminal's contents are lost (it was resized, or something else was
  // drawn over it): the next presentation sends every written cell.
  void invalidate();

 private:
  void move_to(std::string& out, int col, int row);
  void set_attr(std::string& out, uint8_t attr);

  std::array<Cell, Screen::kCols * Screen::kRows> shown_{};
  std::array<bool, Screen::kCols * Screen::kRows> known_{};
  // Where the terminal's cursor is and which attribute it draws with;
  // 0 / false while unknown (at the start, after the last column).
  int term_col_ = 0, term_row_ = 0;
  uint8_t term_attr_ = 0;
  bool attr_known_ = false;
};
