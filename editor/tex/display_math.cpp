#include "editor/tex/display_math.h"

#include <algorithm>
#include <array>

#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/layouts.h"

namespace {

constexpr std::array<std::string_view, 6> kOpeners{
    "\\begin{displaymath}", "\\begin{eqnarray}", "\\begin{eqnarray*}", "\\begin{equation}", "$$", "\\begin{math}"};
constexpr std::array<std::string_view, 5> kClosers{"\\end{displaymath}", "\\end{eqnarray}", "\\end{eqnarray*}",
                                                   "\\end{equation}", "\\end{math}"};

// Both scans look at most this far below the cursor.
constexpr int kLookAhead = 100;

bool begins_with_any(std::string_view line, const auto& heads) {
  return std::any_of(heads.begin(), heads.end(), [&](std::string_view h) { return line.starts_with(h); });
}

enum class Display { none, opener, closer };

Display display_kind(std::string_view line) {
  // Most lines are text: every opener and closer begins with "\" or "$"
  // or ends with "$$".
  if (line.empty() || (line[0] != '\\' && line[0] != '$' && !line.ends_with("$$"))) return Display::none;
  if (is_display_opener(line)) return Display::opener;
  if (is_display_closer(line)) return Display::closer;
  return Display::none;
}

// The first opener or closer among lines from..to, and its line.
std::pair<Display, int> first_display_line(const LineTable& lines, int from, int to) {
  for (int i = from; i <= to; ++i)
    if (const Display kind = display_kind(lines[i].view()); kind != Display::none) return {kind, i};
  return {Display::none, 0};
}

int look_ahead_end(int line_count, int cur_line) { return std::min(cur_line + kLookAhead, line_count) - 1; }

}  // namespace

bool is_display_opener(std::string_view line) { return begins_with_any(line, kOpeners); }

bool is_display_environment(std::string_view name) {
  constexpr std::string_view kEnd = "\\end";
  return std::any_of(kClosers.begin(), kClosers.end(),
                     [&](std::string_view c) { return c.substr(kEnd.size()) == name; });
}

bool is_display_closer(std::string_view line) {
  if (is_display_opener(line)) return false;
  return begins_with_any(line, kClosers) || line.ends_with("$$");
}

bool display_below(const LineTable& lines, int line_count, int cur_line) {
  return first_display_line(lines, cur_line + 1, look_ahead_end(line_count, cur_line)).first == Display::closer;
}

bool in_display_math(const Editor& ed) {
  return ed.modes.bg_colour != 0 || display_below(ed.doc.line_table, ed.doc.line_count, ed.view.cur_line);
}

Layouts follow_layout(const LineTable& lines, int line_count, int cur_line, Layouts now, int math_layout) {
  const int last = std::max(cur_line, look_ahead_end(line_count, cur_line));
  const auto [kind, line] = first_display_line(lines, cur_line, last);
  const Layouts into_math{math_layout, now.kb_layout};
  // Back to the text layout only from the math layout: in any other layout
  // the text is being typed already, and text_layout may be a value from
  // before the last layout switch (2 at start, or a stored one).
  const Layouts out_of_math = now.kb_layout == math_layout ? Layouts{now.text_layout, now.text_layout} : now;
  switch (kind) {
    case Display::opener:
      if (line == cur_line) return now.kb_layout != math_layout ? into_math : now;
      return out_of_math;
    case Display::closer: return now.kb_layout != math_layout ? into_math : now;
    case Display::none: break;
  }
  return out_of_math;
}

void follow_math_layout(Editor& ed) {
  if (ed.modes.math_layout == layout::kKeep) return;
  const Layouts now{ed.modes.kb_layout, ed.modes.text_layout};
  const Layouts next = follow_layout(ed.doc.line_table, ed.doc.line_count, ed.view.cur_line, now, ed.modes.math_layout);
  if (next == now) return;
  ed.modes.kb_layout = next.kb_layout;
  ed.modes.text_layout = next.text_layout;
  update_status_name(ed);
}
