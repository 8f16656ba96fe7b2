/*
 * Changes the keyboard layout and the other typing modes, each change followed by an update of the
 * status row, and turns typed codes into characters through the active layout's table.
 */
#include "editor/core/layouts.h"

#include "editor/core/display.h"
#include "editor/core/editor.h"

namespace {

bool is_layout(int l) { return l >= layout::kSlovak && l <= layout::kCount; }

// A switch changes its mode and shows it on the status row.
template <class Change>
void switch_mode(Editor& ed, Change change) {
  change();
  update_status_name(ed);
}

}  // namespace

int f10_layout(int current, int home_layout, int math_layout) {
  // With home 2 and math 4, F10 goes 2, 4, 2; from a third layout it goes to 2 first.
  if (current != home_layout || !is_layout(math_layout)) return home_layout;
  return math_layout;
}

void toggle_home_math_layout(Editor& ed) {
  switch_mode(ed, [&] {
    ed.modes.kb_layout = f10_layout(ed.modes.kb_layout, ed.modes.home_layout, ed.modes.math_layout);
    ed.modes.text_layout = ed.modes.kb_layout;
  });
}

void next_layout(Editor& ed) {
  switch_mode(ed, [&] {
    // Past 5 the turn starts again at 1, and so does a stored 9; a stored 0 also becomes 1.
    ed.modes.kb_layout = ed.modes.kb_layout + 1 > layout::kCount ? layout::kSlovak : ed.modes.kb_layout + 1;
    ed.modes.text_layout = ed.modes.kb_layout;
  });
}

void toggle_replace_mode(Editor& ed) {
  switch_mode(ed, [&] { ed.modes.replace_mode = !ed.modes.replace_mode; });
}

void toggle_doubled_keys(Editor& ed) {
  switch_mode(ed, [&] { ed.modes.typing_aids = !ed.modes.typing_aids; });
}

void next_expr_mode(Editor& ed) {
  switch_mode(ed, [&] { ed.modes.expr_mode = ed.modes.expr_mode + 1 >= 2 ? 0 : ed.modes.expr_mode + 1; });
}

uint8_t table_character(std::string_view table, uint8_t code) {
  if (code < kFirstKeyText || code > kLastKeyText) return code;
  // k counts from 1, so 'A' (65) gives 34 and reads table[33]; with a table of 33 characters it
  // stays 'A'.
  const size_t k = size_t(code - 31);
  return k <= table.size() ? uint8_t(table[k - 1]) : code;
}

uint8_t translate_key(const Editor& ed, uint8_t code) {
  switch (ed.modes.kb_layout) {
    case layout::kKb1: return table_character(ed.formulas.kb1_table.view(), code);
    case layout::kKb2: return table_character(ed.formulas.kb2_table.view(), code);
    default: return code;
  }
}
