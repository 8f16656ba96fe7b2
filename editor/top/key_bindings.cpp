/*
 * Gathers the bindings of several binder functions into one KeyMap and answers lookups in it.
 * build_key_map passes an empty map through the binders in turn, some defined here and the others
 * declared in the included headers. key_map keeps the finished map, and both lookups read from it;
 * the main loop runs the Binding they return with the key just read.
 */
#include "editor/top/key_bindings.h"

#include "common/terminal/key_source.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/layouts.h"
#include "editor/core/leaving.h"
#include "editor/core/saving.h"
#include "editor/editing/cursor_moves.h"
#include "editor/editing/line_editing.h"
#include "editor/editing/paste.h"
#include "editor/formulas/listing_pages.h"
#include "editor/navigation/file_dialogs.h"
#include "editor/navigation/navigation_keys.h"
#include "editor/tex/display_math.h"
#include "editor/tex/tex_keys.h"
#include "editor/tex/typing_keys.h"

namespace {

// A move up or down the document, after which the keyboard layout follows
// the cursor into or out of a math display.
template <bool (*move)(Editor&)>
void following_math(Editor& ed) {
  // The move's result decides: when it returns false, the layout stays as it is.
  if (move(ed)) follow_math_layout(ed);
}

// The scan code goes along, so that one handler serves all the leaving keys and leave_command can
// tell them apart.
void leave_key(Editor& ed, Key key) { leave_command(ed, key.scan); }

void bind_cursor_keys(KeyMap& m) {
  m.bind_extended(scan::kLeft, cursor_left, "cursor left");
  m.bind_extended(scan::kRight, cursor_right, "cursor right");
  // The move is a template argument, so each instantiation is an ordinary function that can be
  // bound like the others.
  m.bind_extended(scan::kUp, following_math<cursor_up>, "cursor up");
  m.bind_extended(scan::kDown, following_math<cursor_down>, "cursor down");
  m.bind_extended(scan::kHome, cursor_home, "to the line start");
  m.bind_extended(scan::kEnd, cursor_end, "to the line end");
  m.bind_extended(scan::kPgUp, following_math<page_up>, "a page up");
  m.bind_extended(scan::kPgDn, following_math<page_down>, "a page down");
  m.bind_extended(scan::kCtrlHome, document_start, "to the document start");
  m.bind_extended(scan::kCtrlEnd, document_end, "to the document end");
  m.bind_extended(scan::alt_letter('e'), next_word, "the next word");
}

void bind_switches(KeyMap& m) {
  m.bind_extended(scan::f(10), toggle_home_math_layout, "the text or math layout");
  m.bind_extended(scan::alt_f(10), next_layout, "the next keyboard layout");
  m.bind_extended(scan::kIns, toggle_replace_mode, "insert or replace");
  m.bind_extended(scan::ctrl_f(10), toggle_doubled_keys, "doubled keys on and off");
  m.bind_extended(scan::alt_f(6), next_expr_mode, "the next expression mode");
  // A change of the window's rows arrives from the key source as an extended key, so it is bound
  // like one.
  m.bind_extended(scan::kResize, redraw_resized, "the window's rows changed");
}

void bind_saving_and_leaving(KeyMap& m) {
  m.bind_extended(scan::alt_f(9), save_key, "save");
  m.bind_extended(scan::ctrl_f(7), save_without_position_line_key, "save without the position line");
  for (uint8_t key :
       {scan::f(5), scan::f(9), scan::ctrl_f(1), scan::ctrl_f(2), scan::ctrl_f(4), scan::ctrl_f(5), scan::ctrl_f(6),
        scan::ctrl_f(9), scan::shift_f(4), scan::shift_f(5), scan::shift_f(6), scan::shift_f(8)})
    m.bind_extended(key, leave_key, "leave for the driver");
}

}  // namespace

KeyMap build_key_map() {
  KeyMap m;
  bind_typing_keys(m);
  bind_line_editing_keys(m);
  bind_paste_keys(m);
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
  // Built once, at the first call, and kept until the program ends, so a reference to it stays
  // valid.
  static const KeyMap map = build_key_map();
  return map;
}

// Characters and scan codes are looked up separately, because the same number can occur as either.
const Binding& character_binding(uint8_t code) { return key_map().character(code); }
const Binding& extended_binding(uint8_t scan) { return key_map().extended(scan); }
