/*
 * Runs a small modal window over the text: each accepted key changes the editor state at once and
 * the rows are drawn again from that state, so Esc only leaves and undoes nothing. Leaving
 * restores the editor's window and colours and redraws what was covered.
 */
#include "editor/tex/feature_toggles.h"

#include <algorithm>
#include <string>

#include "common/terminal/key_source.h"
#include "editor/core/balance_counters.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"

namespace {

constexpr int kMaxColumns = 50;
// The window's place on the screen, and the row of the reset key's label.
constexpr int kLeft = 30, kTop = 10, kRight = 50, kBottom = 19;
constexpr int kResetRow = 8, kColumnRow = 9, kCursorCol = 21;

// Any value other than `from` becomes `from`, so a setting that holds neither letter lands on
// `from` at the first press.
char flip(char value, char from, char to) { return value == from ? to : from; }

// Cycles "{", "[", "(", "a" and back to "{"; an unknown kind stays as it is until the reset key
// sets "{".
char next_bracket_kind(char kind) {
  switch (kind) {
    case '{': return '[';
    case '[': return '(';
    case '(': return 'a';
    case 'a': return '{';
    default: return kind;
  }
}

void draw_setting(Screen& s, int row, std::string_view label, const std::string& value) {
  s.goto_xy(2, row);
  s.write(label);
  s.write(value);
  // Wipes what a longer old value leaves behind, as when 10 becomes 9.
  s.clear_to_eol();
}

void draw_toggles(Editor& ed) {
  Screen& s = ed.screen;
  const auto one = [](char c) { return std::string(1, c); };
  draw_setting(s, 2, "zatvorky.....", std::to_string(ed.doc.brace_balance));
  draw_setting(s, 3, "prostredia...", std::to_string(ed.doc.env_balance));
  draw_setting(s, 4, "begin\\end....", one(ed.settings.pairing_switch));
  draw_setting(s, 5, "to {[()]}....", one(ed.settings.bracket_kind));
  draw_setting(s, 6, "kod znaku....", one(ed.settings.char_code_switch));
  draw_setting(s, 7, "vlnka........", one(ed.settings.tie_option));
  s.goto_xy(2, kResetRow);
  s.write("nulovanie");
  draw_setting(s, kColumnRow, "column.......", std::to_string(ed.settings.column_count));
  s.goto_xy(kCursorCol, kColumnRow);
}

}  // namespace

bool apply_toggle_key(Editor& ed, uint8_t key) {
  switch (key) {
    case 'z':
    case 'Z': ++ed.doc.brace_balance; break;
    case 'x':
    case 'X': --ed.doc.brace_balance; break;
    case 'p':
    case 'P': ++ed.doc.env_balance; break;
    case '[': --ed.doc.env_balance; break;
    case 'b':
    case 'B': ed.settings.pairing_switch = flip(ed.settings.pairing_switch, 'y', 'n'); break;
    case 't':
    case 'T': ed.settings.bracket_kind = next_bracket_kind(ed.settings.bracket_kind); break;
    case 'k':
    case 'K': ed.settings.char_code_switch = flip(ed.settings.char_code_switch, 'n', 'y'); break;
    case 'v':
    case 'V': ed.settings.tie_option = flip(ed.settings.tie_option, 'y', 'n'); break;
    // Here case matters: "c" adds a column up to 50, "C" takes one away down to 1. At a limit the
    // key still counts as handled.
    case 'c': ed.settings.column_count = std::min(ed.settings.column_count + 1, kMaxColumns); break;
    case 'C': ed.settings.column_count = std::max(ed.settings.column_count - 1, 1); break;
    case 'n':
    case 'N':
      // The reset leaves the character-code switch, the tie option and the column count alone.
      ed.doc.brace_balance = ed.doc.env_balance = 0;
      ed.settings.bracket_kind = '{';
      ed.settings.pairing_switch = 'n';
      break;
    default: return false;
  }
  // Reached after every accepted key, since the counter cases above step without checking a limit.
  keep_balances_in_range(ed);
  return true;
}

void feature_toggles(Editor& ed) {
  Screen& s = ed.screen;
  s.window(kLeft, kTop, kRight, kBottom);
  s.text_color(0);
  s.text_background(7);
  s.clear_window();
  draw_toggles(ed);
  for (Key key = read_key(ed.keys); key.ch != ascii::kEsc; key = read_key(ed.keys))
    if (!key.extended() && apply_toggle_key(ed, key.ch)) draw_toggles(ed);
  // Window and colours come back before the text and status row are drawn, so that neither is
  // drawn with the small window's settings.
  editor_window(ed);
  set_text_colours(ed);
  redraw_text(ed);
  update_status(ed);
}
