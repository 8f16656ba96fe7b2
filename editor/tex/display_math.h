// Where display formulas begin and end: the opener and closer lines, whether
// the cursor stands inside a display, and the keyboard layout that follows
// the cursor into and out of displays. The rules read the lines only; the
// Editor forms apply them to the current line and the layouts.
#pragma once
#include <string_view>

class LineTable;
struct Editor;

// A line that begins a display: "\begin{displaymath}", "\begin{eqnarray}",
// "\begin{eqnarray*}", "\begin{equation}", "$$" or "\begin{math}" at its
// start.
bool is_display_opener(std::string_view line);

// Whether `name` ("{equation}" and the like) is the environment of one of
// the display closers below.
bool is_display_environment(std::string_view name);

// A line that ends a display: one of the matching "\end{...}" at its start,
// or "$$" as its last two characters. An opener is never a closer, so that
// "$$" alone and "$$ x $$" count as openers.
bool is_display_closer(std::string_view line);

// Whether line cur_line lies inside a display: the first opener or closer
// among the lines after it, up to the line before min(cur_line + 100,
// line_count), decides; a closer says yes.
bool display_below(const LineTable& lines, int line_count, int cur_line);

// In math mode (any background), or inside a display.
bool in_display_math(const Editor& ed);

// The layouts after the cursor moved to line cur_line: on an opener line or
// inside a display the math layout, above one the text layout.
struct Layouts {
  int kb_layout;
  int text_layout;
  bool operator==(const Layouts&) const = default;
};
Layouts follow_layout(const LineTable& lines, int line_count, int cur_line, Layouts now, int math_layout);

// Applies follow_layout after Up, Down, PgUp, PgDn and the jump, unless
// math_layout is 9 (math keeps the layout); a changed layout is shown on
// the status row.
void follow_math_layout(Editor& ed);
