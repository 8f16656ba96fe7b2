#include "editor/formulas/listing_pages.h"

#include <algorithm>
#include <string>

#include "common/terminal/key_source.h"
#include "editor/core/balance_counters.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/key_map.h"
#include "editor/formulas/add_expression.h"
#include "editor/formulas/listing_editor.h"
#include "editor/tex/display_math.h"
#include "editor/tex/insert_text.h"
#include "editor/tex/math_key.h"

namespace {

constexpr std::string_view kLabels =
    "abcdefghijklmnopqrstuvwxyz,-./0123456789=[\\];`ABCDEFGHIJKLMNOPQRSTUVWXYZ!\"#$%&()*+:<>?@^{|}~";
static_assert(kLabels.size() == size_t(kExpressionPageEntries));

constexpr int kPageRows = 23;
constexpr int kPairRowLimit = 22;  // the pair's second line stays on the window
constexpr size_t kEnvironmentSearch = 25, kEnvironmentKept = 20;

bool is_lower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(unsigned char c) { return c >= 'A' && c <= 'Z'; }

// One column of a page: the label, a blank and the text.
void write_page_cell(Screen& s, int col, int row, int p, std::string_view text) {
  s.goto_xy(col, row);
  s.write(label_of(p));
  s.write(' ');
  s.write(text);
}

// The text of a slot as an expression page shows it.
std::string page_expression(const Editor& ed, int slot) {
  std::string text = ed.formulas.expressions[size_t(slot)].str();
  if (ed.pages.capital_letter && !text.empty()) text[0] = ed.pages.page_letter;
  return text;
}

// Reads the key that chooses an entry of the page shown: a label of the
// first `entries` positions, or 0 for any other key.
int read_label(Editor& ed, int entries) {
  put_cursor(ed, ed.view.cur_col);
  const Key key = read_key(ed.keys);
  if (key.extended()) return 0;
  const int p = label_position(key.ch);
  return p <= entries ? p : 0;
}

void choose_listing_entry(Editor& ed) {
  const int p = read_label(ed, kListingPageEntries);
  if (p == 0) return redraw_text(ed);
  insert_listing_entry(ed, p);
}

void choose_expression(Editor& ed) {
  const int p = read_label(ed, kExpressionPageEntries);
  if (p == 0) return redraw_text(ed);
  insert_expression(ed, p);
}

void open_listing_page(Editor& ed, int start) {
  ed.pages.page_start = start;
  show_listing_page(ed);
  choose_listing_entry(ed);
}

// The expression page of a letter key: a capital shows its lower-case
// letter's page with the capital in front.
void open_expression_page(Editor& ed, unsigned char key) {
  ed.pages.page_start = expression_page_start(key);
  ed.pages.page_letter = char(key);
  ed.pages.capital_letter = is_upper(key);
  show_expression_page(ed);
  choose_expression(ed);
}

// Math mode switched on by a pair that opens a display formula, as F8
// does. While math is already on, the layout to go back to stays the
// text's, not the math layout.
void start_display_math(Editor& ed) {
  if (!math_mode_on(ed)) enter_math_mode(ed);
  ed.modes.math_state = kDisplayMath;
}

// A "\begin{" entry with the pairing switch on: the entry and its "\end"
// on two new lines after the current one, the cursor after the entry.
void insert_pair(Editor& ed, std::string_view entry) {
  if (!has_room_for_lines(ed, 2)) return redraw_text(ed);
  open_lines(ed, 2);
  ++ed.view.cur_line;
  ed.view.scr_row = ed.view.scr_row < kPairRowLimit ? ed.view.scr_row + 1 : kPairRowLimit;
  const std::string name = environment_name(entry);
  if (is_math_environment(name)) start_display_math(ed);
  const std::string end = (name == "{array}" ? "   \\end" : "\\end") + name;
  ed.doc.line_table[ed.view.cur_line] = entry;
  ed.doc.line_table[ed.view.cur_line + 1] = end;
  count_inserted(ed, entry, int(entry.size()));
  count_inserted(ed, end, int(end.size()));
  // The pair is new text: a leave that asks before dropping changes must
  // know of it.
  ed.doc.modified = true;
  ed.view.cur_col = int(entry.size()) + 1;
  ed.view.edit_row = ed.view.scr_row;
  ed.view.edit_line = ed.view.cur_line;
  ed.view.edit_col = ed.view.cur_col;
  redraw_text(ed);
}

// The letter prompt of F4: the key names the expression page to show.
void letter_prompt(Editor& ed) {
  Screen& s = ed.screen;
  set_message_colours(ed);
  constexpr std::string_view kPrompt = " Vyber si znak:     ";
  s.goto_xy(1, status_row(ed));
  s.write(kPrompt);
  s.goto_xy(int(kPrompt.size()) + 1 - 5, status_row(ed));
  set_text_colours(ed);
  const Key key = read_key(ed.keys);
  put_cursor(ed, ed.view.cur_col);
  if (!key.extended() && expression_page_start(key.ch) > 0) open_expression_page(ed, key.ch);
  put_cursor(ed, ed.view.cur_col);
  update_status(ed);
}

void esc_key(Editor& ed) { open_listing_page(ed, kListingPageStarts[0]); }
void f1_key(Editor& ed) { open_listing_page(ed, kListingPageStarts[1]); }
void f2_key(Editor& ed) { open_listing_page(ed, kListingPageStarts[2]); }
void f3_key(Editor& ed) { open_listing_page(ed, kListingPageStarts[3]); }
void alt_z_key(Editor& ed) { open_expression_page(ed, 'z'); }
void alt_x_key(Editor& ed) { open_expression_page(ed, 'x'); }

// With the expression mode on a letter asks for its page; otherwise it is
// typed.
void letter_key(Editor& ed, Key key) {
  if (ed.modes.expr_mode != 0) return open_expression_page(ed, key.ch);
  type_key(ed, key.ch);
}

// A page has the PC's 23 rows in its columns; a window of 22 text rows
// shows 22 of them.
int page_rows(const Editor& ed) { return std::min(kPageRows, text_rows(ed)); }

}  // namespace

char label_of(int p) { return kLabels[size_t(p - 1)]; }

int label_position(unsigned char key) {
  const size_t at = kLabels.find(char(key));
  return at == std::string_view::npos || key == 0 ? 0 : int(at) + 1;
}

int expression_page_start(unsigned char key) {
  if (is_upper(key)) key = key + 32;
  return is_lower(key) ? first_slot_of(char(key)) : 0;
}

std::string environment_name(std::string_view entry) {
  const size_t begin = entry.find("\\begin{");
  if (begin == std::string_view::npos) return "";
  const std::string_view from = entry.substr(begin + 6);
  const size_t close = from.find('}');
  const size_t length = close == std::string_view::npos ? kEnvironmentSearch : std::min(close + 1, kEnvironmentSearch);
  return std::string(from.substr(0, std::min(length, kEnvironmentKept)));
}

bool is_math_environment(std::string_view name) { return is_display_environment(name); }

void show_listing_page(Editor& ed) {
  Screen& s = ed.screen;
  const auto& listings = ed.formulas.listings;
  for (int r = 1; r <= page_rows(ed); ++r) {
    write_page_cell(s, 1, r, r, listings[size_t(ed.pages.page_start + r - 1)]);
    s.clear_to_eol();
    write_page_cell(s, 27, r, r + 23, listings[size_t(ed.pages.page_start + r + 22)]);
    write_page_cell(s, 54, r, r + 46, listings[size_t(ed.pages.page_start + r + 45)]);
  }
}

void show_expression_page(Editor& ed) {
  Screen& s = ed.screen;
  if (expression_page_start(uint8_t(ed.pages.page_letter)) == 0) return;
  for (int r = 1; r <= page_rows(ed); ++r) {
    write_page_cell(s, 1, r, r, page_expression(ed, ed.pages.page_start + r - 1));
    s.clear_to_eol();
    for (int c = 1; c <= 3; ++c)
      write_page_cell(s, 1 + 20 * c, r, r + 23 * c, page_expression(ed, ed.pages.page_start + r - 1 + 23 * c));
  }
}

void insert_listing_entry(Editor& ed, int p) {
  const std::string entry = ed.formulas.listings[size_t(ed.pages.page_start + p - 1)].str();
  if (ed.settings.pairing_switch == 'y' && entry.find("\\begin{") != std::string::npos) return insert_pair(ed, entry);
  redraw_text(ed);
  insert_text(ed, entry);
}

void insert_expression(Editor& ed, int p) {
  redraw_text(ed);
  insert_text(ed, page_expression(ed, ed.pages.page_start + p - 1) + " ");
}

void bind_formula_keys(KeyMap& m) {
  m.bind_character(ascii::kEsc, esc_key, "the formula listing");
  for (int c = 'a'; c <= 'z'; ++c) {
    // In expression mode a letter types its expression.
    m.rebind_character(uint8_t(c), letter_key, "the expression of a letter");
    m.rebind_character(uint8_t(c - 32), letter_key, "the expression of a letter");
  }
  m.bind_extended(scan::f(1), f1_key, "listing page F1");
  m.bind_extended(scan::f(2), f2_key, "listing page F2");
  m.bind_extended(scan::f(3), f3_key, "listing page F3");
  m.bind_extended(scan::f(4), letter_prompt, "an expression by its letter");
  m.bind_extended(scan::alt_letter('z'), alt_z_key, "the previous listing page");
  m.bind_extended(scan::alt_letter('x'), alt_x_key, "the next listing page");
  m.bind_extended(scan::alt_f(2), edit_listings, "edit the listings");
  m.bind_extended(scan::alt_f(4), add_expression, "add an expression to the database");
}
