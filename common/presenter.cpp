/*
 * Compares the screen with a record of what the terminal was last sent and produces escape
 * sequences for the differences. present() walks the cells row by row, while move_to and set_attr
 * leave out what the terminal already has. The record is right only if the returned bytes reach
 * the terminal in order and anything else drawn there is followed by invalidate().
 */
#include "presenter.h"

#include "codepage.h"

namespace {

// The PC has blue in bit 0 and red in bit 2, ANSI the reverse, so 1 and 4 change places, as do 3
// and 6.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int foreground_sgr(uint8_t attr) {
  const int fg = attr & 0x0F;
  return (fg < 8 ? 30 : 90) + kAnsiColour[fg % 8];
}
int background_sgr(uint8_t attr) { return 40 + kAnsiColour[(attr >> 4) & 0x07]; }
bool blinks(uint8_t attr) { return attr & 0x80; }

int index(int col, int row) { return (row - 1) * Screen::kCols + (col - 1); }

}  // namespace

std::string sgr_parameters(uint8_t attr) {
  std::string s = std::to_string(foreground_sgr(attr)) + ";" + std::to_string(background_sgr(attr));
  if (blinks(attr)) s += ";5";
  return s;
}

void Presenter::invalidate() {
  known_.fill(false);
  // No cell has column or row 0, so the next move_to is sure to send a position.
  term_col_ = term_row_ = 0;
  attr_known_ = false;
}

void Presenter::move_to(std::string& out, int col, int row) {
  if (col == term_col_ && row == term_row_) return;
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
  term_col_ = col;
  term_row_ = row;
}

// Sends only the parts of the attribute that differ from the terminal's.
void Presenter::set_attr(std::string& out, uint8_t attr) {
  if (attr_known_ && attr == term_attr_) return;
  std::string params;
  auto add = [&](int p) { params += (params.empty() ? "" : ";") + std::to_string(p); };
  if (!attr_known_) {
    // The leading 0 resets whatever was set before, blinking included, which sgr_parameters can
    // only turn on.
    params = "0;" + sgr_parameters(attr);
  } else {
    // The three masks cover all eight bits and the attributes differ, so at least one parameter is
    // added; an empty list would mean a reset.
    if ((attr & 0x0F) != (term_attr_ & 0x0F)) add(foreground_sgr(attr));
    if ((attr & 0x70) != (term_attr_ & 0x70)) add(background_sgr(attr));
    if (blinks(attr) != blinks(term_attr_)) add(blinks(attr) ? 5 : 25);
  }
  out += "\x1b[" + params + "m";
  term_attr_ = attr;
  attr_known_ = true;
}

std::string Presenter::present(const Screen& screen) {
  std::string out;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      const int i = index(col, row);
      const Cell& cell = screen.cell(col, row);
      if (!screen.written(col, row) || (known_[i] && shown_[i] == cell)) continue;
      move_to(out, col, row);
      set_attr(out, cell.attr);
      codepage::append_utf8(out, codepage::glyph(cell.ch));
      shown_[i] = cell;
      known_[i] = true;
      // After the last column the terminal's cursor waits to wrap; where
      // it stands then differs between terminals, so it is placed anew.
      if (col < Screen::kCols) {
        term_col_ = col + 1;
      } else {
        term_col_ = term_row_ = 0;
      }
    }
  }
  // Drawing has moved the terminal's cursor, so the program's cursor is placed last.
  move_to(out, screen.cursor_col(), screen.cursor_row());
  return out;
}
