#include "editor/core/key_map.h"

#include "common/key_source.h"
#include "editor/core/cursor_moves.h"
#include "editor/core/editor.h"
#include "editor/core/layouts.h"
#include "editor/core/leaving.h"
#include "editor/core/line_editing.h"
#include "editor/core/saving.h"
#include "editor/formulas/listing_pages.h"
#include "editor/navigation/file_dialogs.h"
#include "editor/navigation/navigation_keys.h"
#include "editor/tex/tex_keys.h"
#include "editor/tex/typing_keys.h"

namespace {

void leave_key(Editor& ed) { leave_command(ed, ed.last_key); }

void bind_cursor_keys(KeyMap& m) {
  m.extended[scan::kLeft] = cursor_left;
  m.extended[scan::kRight] = cursor_right;
  m.extended[scan::kUp] = cursor_up;
  m.extended[scan::kDown] = cursor_down;
  m.extended[scan::kHome] = cursor_home;
  m.extended[scan::kEnd] = cursor_end;
  m.extended[scan::kPgUp] = page_up;
  m.extended[scan::kPgDn] = page_down;
  m.extended[scan::kCtrlHome] = document_start;
  m.extended[scan::kCtrlEnd] = document_end;
  m.extended[scan::alt_letter('e')] = next_word;
}

void bind_switches(KeyMap& m) {
  m.extended[scan::f(10)] = toggle_home_math_layout;
  m.extended[scan::alt_f(10)] = next_layout;
  m.extended[scan::kIns] = toggle_replace_mode;
  m.extended[scan::ctrl_f(10)] = toggle_doubled_keys;
  m.extended[scan::alt_f(6)] = next_expr_mode;
}

void bind_saving_and_leaving(KeyMap& m) {
  m.extended[scan::alt_f(9)] = save_key;
  m.extended[scan::ctrl_f(7)] = save_without_position_line_key;
  for (uint8_t key : {scan::f(5), scan::f(9), scan::ctrl_f(1), scan::ctrl_f(2), scan::ctrl_f(4), scan::ctrl_f(5),
                      scan::ctrl_f(6), scan::ctrl_f(9), scan::shift_f(4), scan::shift_f(5), scan::shift_f(6),
                      scan::shift_f(8)})
    m.extended[key] = leave_key;
}

}  // namespace

KeyMap build_key_map() {
  KeyMap m;
  bind_typing_keys(m);
  bind_line_editing_keys(m);
  bind_cursor_keys(m);
  bind_switches(m);
  bind_saving_and_leaving(m);
  bind_tex_keys(m);
  bind_navigation_keys(m);
  bind_formula_keys(m);
  bind_file_keys(m);
  return m;
}

const KeyMap& key_map() {
  static const KeyMap map = build_key_map();
  return map;
}

Operation character_operation(uint8_t code) { return key_map().character[code]; }
Operation extended_operation(uint8_t scan) { return key_map().extended[scan]; }
