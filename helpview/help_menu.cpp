/*
 * Holds the fixed table of menu items, draws the menu and works out where the selection goes. Item
 * numbers run from 1 down each column in turn, and the header's item_column and item_row turn a
 * number into a screen place. draw_menu paints the header, the items, the separators and the key
 * row in that order, the separators after the items because drawing the items clears the rows.
 * move_selection only computes a number: the caller redraws the old item plain and the new one
 * highlighted through draw_item.
 */
#include "help_menu.h"

#include <array>

#include "common/terminal/key_source.h"

namespace {

constexpr int kHeading = 11, kGrey = 7, kYellow = 14;

// "_" stands for Alt, "^" for Ctrl and "$" for Shift. "\xA0" is the letter
// a-acute of the code page.
// clang-format off
constexpr std::array<MenuItem, kMenuItems> kItems{{
    {"***POHYB CURZORA**", kHeading},
    {"<--   do lava", kGrey},
    {"-->   do prava", kGrey},
    {"up   (pageup)hore", kGrey},
    {"down (pagedown)dole", kGrey},
    {"home  zac. riadku", kGrey},
    {"end   konec riadku", kGrey},
    {"^home zac. suboru", kGrey},
    {"^end  konec suboru", kGrey},
    {"*(UN)DELETE PRIKAZY", kHeading},
    {"^<--/$F2 cely/doko.", kYellow},
    {"_u   obnovi riad.", kYellow},
    {"^--> opakuje riad.", kYellow},
    {"_F7  maze blok", kYellow},
    {"_d   maze slovo", kYellow},
    {"_s   obnovi slovo", kYellow},
    {"back/del maze znak.", kYellow},
    {"^u   obnovi znak", kYellow},
    {"**BLOKOVE PRIKAZY", kHeading},
    {"_b   smer dole", kGrey},
    {"_h   smer hore", kGrey},
    {"_p   copy + (_-)", kGrey},
    {"_F8,_m copy/move", kGrey},
    {"^F8  copy z 2. sub.", kGrey},
    {"_l   smer doprava", kGrey},
    {"_k   smer dolava", kGrey},
    {"_i   insert _l/_k", kGrey},
    {"_-   odznacenie", kGrey},
    {"**GRECKE PISMENA", kHeading},
    {"^a=\\alpha ^b=\\beta", kYellow},
    {"^d=\\delta ^p=\\pi", kYellow},
    {"^e=\\varepsilon", kYellow},
    {"^f=\\varphi ^r=\\rho", kYellow},
    {"^g=\\gamma ^t=\\tau", kYellow},
    {"^k=\\kappa ^z=\\zeta", kYellow},
    {"^l=\\lambda ^x=\\xi", kYellow},
    {"^o=\\omega", kYellow},
    {"^s=\\sigma ^w=\\eta", kYellow},
    {"**ROZNE FUNKCIE", kHeading},
    {"_f hladaj (vymen)", kGrey},
    {"_c pokr. hladania", kGrey},
    {"^c odolaruje slovo", kGrey},
    {"^y italicuje slovo", kGrey},
    {"F8 ot./zat. math", kGrey},
    {"^enter rozdel riad.", kGrey},
    {"tab znaky pre tab.", kGrey},
    {"_j pamata riadok", kGrey},
    {"_v,_g vrati, skoci", kGrey},
    {"_x,_z  ako F4x/F4z", kGrey},
    {"_r,_t ide na {[()]}", kGrey},
    {"_a vsetky {} na obr", kGrey},
    {"^v znak velky/maly", kGrey},
    {"_q posun velky/maly", kGrey},
    {"_w slovo velke/male", kGrey},
    {"F7/^F3 a<->A  8<->\xA0", kGrey},
    {"_F3 `a<->\xA0", kGrey},
    {"_e preskoc slovo", kGrey},
    {"^\\ spoj riadky", kGrey},
    {"_o/_y o/odkoment.", kGrey},
    {"***ZMENY PARAMET.", kHeading},
    {"^F10 novy/iny.....?", kYellow},
    {"_F10 vsetky klaves.", kYellow},
    {"F10  kb1/eng", kYellow},
    {"ins insert/replace", kYellow},
    {"$F10 zmeny v okne", kYellow},
    {"_F6 text on/off", kYellow},
    {"**PRACA SO SUBOROM", kHeading},
    {"^n/_n  novy subor", kGrey},
    {"_F9/^F9 save/quit", kGrey},
    {"^F7 save bez param.", kGrey},
    {"$F7  read file", kGrey},
    {"F9  savequit", kGrey},
    {"^PgD/^PgU view log", kGrey},
    {"$F8 oblubeny edit", kGrey},
    {"_F2/^F2 edit form.", kGrey},
    {"F5,F6,$F5 tex+view", kGrey},
    {"^F5,^F6,$F6  view", kGrey},
    {"^F4/$F4 spellch..", kGrey},
    {"**VYPIS FORMUL**", kHeading},
    {"esc  riadky   1- 69", kYellow},
    {"F1   riadky  71-139", kYellow},
    {"F2   riadky 141-209", kYellow},
    {"F3   riadky 211-279", kYellow},
    {"F4   podla pismena", kYellow},
}};
// clang-format on

static_assert(
    [] {
      // Checked at compile time. Columns are 20 wide, so 19 characters leave the twentieth free
      // for the separator. The test for empty text also catches a table with too few entries,
      // since the array would fill the rest with empty items.
      for (const MenuItem& item : kItems)
        if (item.text.empty() || item.text.size() > 19) return false;
      return true;
    }(),
    "menu item texts are 1 to 19 characters");

constexpr int kMagenta = 13, kCyan = 3, kBlack = 0, kWhite = 15;
constexpr char kBoxVertical = char(179);
constexpr char kArrowUp = char(24), kArrowLeftRight = char(29), kArrowDown = char(25);

// The colours are set before the clearing, and both rows are cleared before their text is written,
// so that nothing older stays to the right of it.
void draw_header(Screen& s) {
  s.text_color(kWhite);
  s.text_background(kMagenta);
  s.goto_xy(1, 1);
  s.clear_to_eol();
  s.write(kHelpTitle);
  s.goto_xy(1, 2);
  s.clear_to_eol();
  s.write("  _ pred znakom=alt,   ^=control,   $=shift    ");
  s.write("(podrobne v subore LaTeX.hlp)");
}

void draw_items(Screen& s) {
  s.text_background(kBlack);
  // Goes by screen row, not by item number: the row at kMenuTopRow gets items 1, 22, 43 and 64.
  for (int r = kMenuTopRow; r < kMenuTopRow + kMenuRowsPerColumn; ++r) {
    const int first = r - kMenuTopRow + 1;
    draw_item(s, first, false);
    // Clears what an earlier screen left between and after the columns. It has to come before the
    // other columns are drawn, or it would wipe them.
    s.clear_to_eol();
    for (int k = first + kMenuRowsPerColumn; k <= kMenuItems; k += kMenuRowsPerColumn) draw_item(s, k, false);
  }
}

void draw_separators(Screen& s) {
  s.text_color(kGrey);
  s.text_background(kBlack);
  // Columns 20, 40 and 60 lie just before the items of the next column, which start at 21, 41 and
  // 61.
  for (int r = kMenuTopRow; r < kMenuTopRow + kMenuRowsPerColumn; ++r)
    for (int c : {20, 40, 60}) {
      s.goto_xy(c, r);
      s.write(kBoxVertical);
    }
}

void draw_key_row(Screen& s) {
  s.text_color(kYellow);
  s.text_background(kMagenta);
  // The row right under the items, whose last row is 23.
  s.goto_xy(1, 24);
  s.write(" esc = konec helpu       ");
  s.write(kArrowUp);
  s.write(kArrowLeftRight);
  s.write(kArrowDown);
  s.write(" home end = pohyb        ");
  s.write("enter = vyber polozky");
  s.clear_to_eol();
}

}  // namespace

const std::string_view kHelpTitle = "helpview - prehlad prikazov editora, vydanie 22.12.2026";

// Items count from 1 and the array from 0. There is no range check, so k must be 1 to kMenuItems.
const MenuItem& menu_item(int k) { return kItems[size_t(k - 1)]; }

// For k within 1 to kMenuItems the result stays in that range, so it can go straight to menu_item.
int move_selection(int k, uint8_t scan) {
  switch (scan) {
    // Up and down follow the numbering, so they also cross columns: up from 22, the top of the
    // second column, gives 21, the bottom of the first.
    case scan::kUp: return k == 1 ? kMenuItems : k - 1;
    case scan::kDown: return k == kMenuItems ? 1 : k + 1;
    // A column to the left or right, from the outer columns round to the
    // other side on the same row.
    case scan::kLeft: {
      // From item 5 this gives -16, and adding 84 gives 68, the fifth row of the last column. The
      // row is kept because kMenuItems is a whole number of columns.
      const int left = k - kMenuRowsPerColumn;
      return left >= 1 ? left : left + kMenuItems;
    }
    case scan::kRight: {
      // From item 70 this gives 91, and taking off 84 gives 7, the same row in the first column.
      const int right = k + kMenuRowsPerColumn;
      return right <= kMenuItems ? right : right - kMenuItems;
    }
    case scan::kHome: return 1;
    case scan::kEnd: return kMenuItems;
    default: return k;
  }
}

// Paints only the cells of the item's text, without padding, so drawing the item again plain
// covers exactly what the highlight coloured.
void draw_item(Screen& s, int k, bool highlighted) {
  s.text_color(highlighted ? kYellow : menu_item(k).colour);
  s.text_background(highlighted ? kCyan : kBlack);
  s.goto_xy(item_column(k), item_row(k));
  s.write(menu_item(k).text);
}

void draw_menu(Screen& s) {
  // The places used below are rows and columns of the whole screen, so a smaller window must be
  // undone first.
  s.full_window();
  draw_header(s);
  draw_items(s);
  draw_separators(s);
  draw_key_row(s);
}
