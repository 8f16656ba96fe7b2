#include "editor/navigation/brackets.h"

#include <algorithm>
#include <cstdint>

#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/navigation/jumps.h"

namespace {

constexpr std::string_view kOpeners = "{([";
constexpr std::string_view kClosers = "})]";

// Shown while a bracket search runs through the document.
void show_searching(Editor& ed) {
  Screen& s = ed.screen;
  const int col = cursor_column(ed);
  set_message_colours(ed);
  s.goto_xy(1, status_row(ed));
  s.write("***** hladam *****    ");
  set_text_colours(ed);
  put_cursor(ed, col);
}

// Moves the cursor to a place found by a bracket search: along the row
// when it is on the current line, otherwise near the bottom of the window.
void go_to_bracket(Editor& ed, TextPlace place) {
  if (!place.found()) {
    update_status(ed);
  } else if (place.line == ed.view.cur_line) {
    put_cursor(ed, place.col);
    update_status(ed);
  } else {
    show_found_place(ed, place.line, place.col);
  }
}

// Scans from (line, col) in direction `step` (+1 or -1) for the character
// that brings the depth to 0; `deeper` adds to it and `shallower` takes
// from it.
TextPlace scan_for_partner(const LineTable& lines, int line_count, int line, int col, int step, char deeper,
                           char shallower) {
  int depth = 1;
  for (int l = line; l >= 1 && l <= line_count; l += step) {
    const Line& text = lines[l];
    int c = l == line ? col + step : (step > 0 ? 1 : int(text.size()));
    for (; c >= 1 && c <= int(text.size()); c += step) {
      const char ch = text.at(c);
      if (ch == deeper) ++depth;
      if (ch == shallower && --depth == 0) return {l, c};
    }
  }
  return {};
}

}  // namespace

std::string_view bracket_set(char kind) {
  switch (kind) {
    case '[': return "[]";
    case '(': return "()";
    case 'a': return "{}[]()";
    default: return "{}";
  }
}

TextPlace matching_bracket(const LineTable& lines, int line_count, int line, int col) {
  const char ch = lines[line].at(col);
  if (ch == '\0') return {};
  if (const size_t k = kOpeners.find(ch); k != std::string_view::npos)
    return scan_for_partner(lines, line_count, line, col, +1, ch, kClosers[k]);
  if (const size_t k = kClosers.find(ch); k != std::string_view::npos)
    return scan_for_partner(lines, line_count, line, col, -1, ch, kOpeners[k]);
  return {};
}

TextPlace next_bracket(const LineTable& lines, int line_count, int line, int col, char kind) {
  const std::string_view set = bracket_set(kind);
  for (int l = line; l <= line_count; ++l) {
    const std::string_view text = lines[l].view();
    const size_t from = l == line ? size_t(col) : 0;  // the column after the cursor
    if (from >= text.size()) continue;
    if (const size_t at = text.find_first_of(set, from); at != std::string_view::npos) return {l, int(at) + 1};
  }
  return {};
}

void match_bracket_key(Editor& ed) {
  const int col = cursor_column(ed);
  const char ch = current_line(ed).at(col);
  if (ch == '\0' || (kOpeners.find(ch) == std::string_view::npos && kClosers.find(ch) == std::string_view::npos))
    return next_bracket_key(ed);
  show_searching(ed);
  go_to_bracket(ed, matching_bracket(ed.doc.line_table, ed.doc.line_count, ed.view.cur_line, col));
}

void next_bracket_key(Editor& ed) {
  show_searching(ed);
  go_to_bracket(ed, next_bracket(ed.doc.line_table, ed.doc.line_count, ed.view.cur_line, cursor_column(ed),
                                 ed.settings.bracket_kind));
}

// Each "{" deepens and each "}" closes one level; a brace is shown on the
// background colour of its level. Only the screen changes: the next redraw
// takes the colours away.
void colour_braces(Editor& ed) {
  Screen& s = ed.screen;
  const int col = cursor_column(ed);
  const int last = std::min(ed.doc.line_count, ed.view.cur_line + text_rows(ed) - ed.view.scr_row);
  uint8_t depth = 0;
  for (int l = ed.view.cur_line; l <= last; ++l) {
    const Line& text = ed.doc.line_table[l];
    const int row = ed.view.scr_row + l - ed.view.cur_line;
    for (int c = l == ed.view.cur_line ? col : 1; c <= int(text.size()); ++c) {
      const char ch = text.at(c);
      if (ch != '{' && ch != '}') continue;
      if (ch == '{') {
        ++depth;
        s.high_video();
      }
      s.text_background(depth);
      s.goto_xy(c, row);
      s.write(ch);
      if (ch == '}') --depth;
    }
  }
  s.low_video();
  set_text_colours(ed);
  put_cursor(ed, col);
}
