// The command menu: 84 fixed items in four columns of 21, their colours and
// places, the selection's movement, and drawing the menu on the screen.
#pragma once
#include <cstdint>
#include <string_view>

#include "common/terminal/screen.h"

constexpr int kMenuItems = 84;
constexpr int kMenuRowsPerColumn = 21;
constexpr int kMenuTopRow = 3;

struct MenuItem {
  std::string_view text;  // Kamenický bytes, at most 19 characters
  int colour;             // 11 for section headings, 7 or 14 for items
};

// Item k, 1-84.
const MenuItem& menu_item(int k);

// Where item k stands: column 1, 21, 41 or 61; row 3 to 23.
constexpr int item_column(int k) { return 1 + 20 * ((k - 1) / kMenuRowsPerColumn); }
constexpr int item_row(int k) { return kMenuTopRow + (k - 1) % kMenuRowsPerColumn; }

// The item selected after the extended key `scan` on item k: the cursor
// keys move through the columns and wrap around, Home and End go to the
// first and the last item, other keys leave the selection.
int move_selection(int k, uint8_t scan);

// The title line on row 1: the program's name and its date of issue.
extern const std::string_view kHelpTitle;

// Draws the whole menu (title, key legend, the items and the separators,
// the key row 24), every item in its own colour.
void draw_menu(Screen& s);
// Writes item k at its place, highlighted (yellow on cyan) or in its own
// colour on black.
void draw_item(Screen& s, int k, bool highlighted);
