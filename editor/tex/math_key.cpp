#include "editor/tex/math_key.h"

#include <algorithm>
#include <string>

#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/layouts.h"
#include "editor/tex/display_math.h"
#include "editor/tex/insert_text.h"

namespace {

constexpr int kInlineMath = 1;
constexpr std::string_view kDisplayCloser = "     $$";

// Shows a change of math mode: the text rows on the new background and
// the layout word.
void show_math_mode(Editor& ed) {
  set_text_colours(ed);
  redraw_text(ed);
  update_status_name(ed);
}

void leave_math_mode(Editor& ed) {
  ed.modes.kb_layout = ed.modes.text_layout;
  ed.modes.bg_colour = 0;
  show_math_mode(ed);
}

// The first display closer from the current line to the one before the
// last, or 0.
int closer_below(const Editor& ed) {
  for (int k = ed.view.cur_line; k < ed.doc.line_count; ++k)
    if (is_display_closer(ed.doc.line_table[k].view())) return k;
  return 0;
}

// F8 in display math: the cursor goes to a new empty line below the
// display's closer, and math mode ends. The closer may be the line before
// the last (the template's "\end{document}" is last).
void leave_display_math(Editor& ed) {
  if (ed.view.cur_line >= ed.doc.line_count) return;
  if (const int k = closer_below(ed); k != 0 && has_room_for_lines(ed, 1)) {
    ed.view.cur_line = k;
    open_lines(ed, 1);
    ++ed.view.cur_line;
    current_line(ed).clear();
    ed.view.cur_col = 1;
  }
  ed.view.scr_row = text_rows(ed) - 1;
  ed.modes.math_state = 0;
  leave_math_mode(ed);
}

void open_inline_math(Editor& ed) {
  ed.modes.math_state = kInlineMath;
  enter_math_mode(ed);
  insert_text(ed, ed.view.cur_col == 1 ? "$" : " $");
}

void close_math(Editor& ed) {
  leave_math_mode(ed);
  if (ed.modes.math_state == kInlineMath) insert_text(ed, "$ ");
}

// F8 right after opening inline math: the "$" becomes a "$$" line, a
// "     $$" line follows, and the cursor stands between them.
void open_display_math(Editor& ed) {
  const int x = ed.view.cur_col;
  if (x > 2) {
    if (!has_room_for_lines(ed, 2)) return;
    const std::string line = current_line(ed).str();
    open_lines(ed, 2);
    current_line(ed) = line.substr(0, size_t(x - 2));
    ed.doc.line_table[ed.view.cur_line + 1] = "$$" + line.substr(size_t(x - 1));
    ed.doc.line_table[ed.view.cur_line + 2] = kDisplayCloser;
    ++ed.view.cur_line;
    ed.view.scr_row = std::min(ed.view.scr_row + 1, text_rows(ed));
  } else {
    if (!has_room_for_lines(ed, 1)) return;
    insert_text(ed, "$");
    open_lines(ed, 1);
    ed.doc.line_table[ed.view.cur_line + 1] = kDisplayCloser;
  }
  ed.modes.math_state = kDisplayMath;
  ed.view.cur_col = 3;
  redraw_text(ed);
}

}  // namespace

void enter_math_mode(Editor& ed) {
  ed.modes.text_layout = ed.modes.kb_layout;
  if (ed.modes.math_layout != layout::kKeep) ed.modes.kb_layout = ed.modes.math_layout;
  ed.modes.bg_colour = ed.modes.math_bg;
  show_math_mode(ed);
}

void math_key(Editor& ed) {
  const bool math_on = math_mode_on(ed);
  // A display state left over from a document saved in display math and
  // loaded with math off counts as no math at all.
  if (math_on && ed.modes.math_state == kDisplayMath) return leave_display_math(ed);
  const Line& line = current_line(ed);
  const bool after_dollar = line.at(ed.view.cur_col - 1) == '$';
  if (!math_on && !after_dollar) return open_inline_math(ed);
  if (math_on && !after_dollar) return close_math(ed);
  if (math_on && line.at(ed.view.cur_col - 2) != '$') return open_display_math(ed);
}
