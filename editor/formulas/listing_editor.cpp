#include "editor/formulas/listing_editor.h"

#include <string>

#include "common/terminal/key_source.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/layouts.h"
#include "editor/core/saving.h"
#include "editor/core/typed_text.h"
#include "editor/formulas/listing_pages.h"

namespace {

constexpr int kLabelColumn = 24, kInputColumn = 29;
constexpr size_t kInputMax = 30;
constexpr size_t kListingWidth = 25, kExpressionWidth = 18;

// Which page the editor shows: "esc", "F1 " to "F3 " for the listing
// pages, "F4 " for the expression page of `letter`.
struct PageChoice {
  std::string label = "esc";
  char letter = 'a';
  bool expressions() const { return label == "F4 "; }
};

void status_text(Editor& ed, int col, std::string_view text) {
  ed.screen.goto_xy(col, status_row(ed));
  ed.screen.write(text);
}

void show_page(Editor& ed, const PageChoice& page) {
  set_text_colours(ed);
  put_cursor(ed, ed.view.cur_col);
  ed.pages.page_letter = page.letter;
  if (page.expressions())
    show_expression_page(ed);
  else
    show_listing_page(ed);
}

void prompt(Editor& ed, const PageChoice& page) {
  set_message_colours(ed);
  ed.screen.goto_xy(1, status_row(ed));
  ed.screen.clear_to_eol();
  status_text(ed, 1, " " + page.label);
  if (page.expressions()) ed.screen.write(page.letter);
  status_text(ed, 19, "line ");
}

// F4 in the listing editor: "pismeno? " and the letter of the expression
// page. A control character or 255 names no page and changes nothing.
void choose_letter(Editor& ed, PageChoice& page) {
  status_text(ed, 2, "pismeno? ");
  const Key key = read_key(ed.keys);
  if (!key.extended() && (key.ch < 32 || key.ch == 255)) return;
  const int start = key.extended() ? 0 : expression_page_start(key.ch);
  ed.pages.page_start = start > 0 ? start : 1;
  page.letter = start > 0 ? char(key.ch) : 'a';
  page.label = "F4 ";
}

void page_key(Editor& ed, PageChoice& page, uint8_t scan_code) {
  for (int n = 1; n <= 3; ++n)
    if (scan_code == scan::f(n)) {
      page.label = "F" + std::to_string(n) + " ";
      ed.pages.page_start = kListingPageStarts[n];
    }
  if (scan_code == scan::f(4)) choose_letter(ed, page);
}

// The character a typed key adds to the new text, or 0 for a key that
// adds nothing. The dead keys read the key after them here.
uint8_t input_character(Editor& ed, uint8_t ch) {
  const FormulaTables& t = ed.formulas;
  if (ch == '`' || ch == ';') {
    const Key next = read_key(ed.keys);
    // An extended or control key after a dead key leaves the dead key.
    if (next.extended() || next.ch < 32 || next.ch == 255) return ch;
    return table_character(ch == '`' ? t.grave_table.view() : t.semicolon_table.view(), next.ch);
  }
  return translate_key(ed, ch);
}

// Reads the new text of an entry on the status row; false when Esc
// abandons it.
bool read_entry_text(Editor& ed, TypedText& text) {
  for (;;) {
    const Key key = read_key(ed.keys);
    if (key.extended()) continue;
    if (key.ch == ascii::kEsc) return false;
    if (key.ch == ascii::kEnter) return true;
    if (key.ch == ascii::kBackspace) {
      text.take_back();
      continue;
    }
    if (key.ch < 32 || key.ch == 255) continue;
    text.add(char(input_character(ed, key.ch)));
    if (text.size() > kInputMax) return true;
  }
}

void edit_entry(Editor& ed, const PageChoice& page, int p) {
  status_text(ed, kLabelColumn, std::string(1, label_of(p)) + " -->");
  ed.screen.goto_xy(kInputColumn, status_row(ed));
  TypedText typed(ed.screen);
  if (!read_entry_text(ed, typed)) return;
  const std::string& text = typed.text();
  const int entry = ed.pages.page_start + p - 1;
  if (page.expressions()) {
    ed.formulas.expressions[size_t(entry)] = text.substr(0, kExpressionWidth);
    ++ed.formulas.expression_changes;
  } else {
    ed.formulas.listings[size_t(entry)] = text.substr(0, kListingWidth);
  }
  show_page(ed, page);
}

}  // namespace

void edit_listings(Editor& ed) {
  PageChoice page;
  ed.pages.page_start = kListingPageStarts[0];
  show_page(ed, page);
  for (;;) {
    prompt(ed, page);
    const Key key = read_key(ed.keys);
    if (key.extended()) {
      page_key(ed, page, key.scan);
      show_page(ed, page);
      continue;
    }
    if (key.ch == ascii::kEsc) {
      page = PageChoice{};
      ed.pages.page_start = kListingPageStarts[0];
      show_page(ed, page);
      continue;
    }
    const int p = label_position(key.ch);
    if (p > 0 && p <= (page.expressions() ? kExpressionPageEntries : kListingPageEntries)) {
      edit_entry(ed, page, p);
      continue;
    }
    // Listings that could not be written stay changed for the next save.
    if (key.ch == ascii::kEnter && !write_formula_file_or_report(ed)) ed.session.formula_dirty = true;
    if (key.ch == ascii::kEnter || key.ch == ' ') break;
  }
  set_text_colours(ed);
  put_cursor(ed, ed.view.cur_col);
  redraw_text(ed);
  update_status_name(ed);
}
