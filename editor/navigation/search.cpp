#include "editor/navigation/search.h"

#include <algorithm>
#include <optional>

#include "common/terminal/key_source.h"
#include "editor/core/balance_counters.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/layouts.h"
#include "editor/core/typed_text.h"
#include "editor/navigation/jumps.h"
#include "editor/tex/insert_text.h"

namespace {

using namespace search_char;

constexpr size_t kLongestText = 60;
constexpr int kInputCol = 12;
constexpr int kLayoutCol = 76;
constexpr std::string_view kReplaceQuestion = " replace??   y/n    esc=quit      ";

SearchKind kind_of(const SearchInput& s, bool start_anchor) {
  if (!s.text.empty() && s.text[0] == kNextLineStart) return SearchKind::next_line_start;
  if (!s.text.empty() && s.text[0] == kLineEnd) return SearchKind::line_end;
  if (!s.text.empty() && s.text[0] == kBlankLine) return SearchKind::blank_line;
  if (start_anchor) return SearchKind::start_anchor;
  if (s.anchor == kEndAnchor) return SearchKind::end_anchor;
  return SearchKind::plain;
}

// The special characters take no room on the line: the cursor goes onto
// the place they stand for, not past it.
bool takes_no_room(const SearchInput& s) { return !s.text.empty() && uint8_t(s.text[0]) < 30; }

// The whole status row, after a message has covered it.
void restore_status_row(Editor& ed) {
  put_cursor(ed, ed.view.cur_col);
  update_status(ed);
  update_status_name(ed);
}

void show_layout_name(Editor& ed) {
  Screen& s = ed.screen;
  const int x = s.where_x();
  s.goto_xy(kLayoutCol, status_row(ed));
  s.write(layout_word(ed.modes.kb_layout));
  s.goto_xy(x, status_row(ed));
}

// The character a key chosen after "`" or ";" stands for. Only keys from
// 32 to 126 have table entries; an extended or a control key gives the
// prefix key itself, and a national letter stands for itself.
char prompt_prefix_choice(std::string_view table, char prefix, const Key& key) {
  if (key.extended() || key.ch < 32) return prefix;
  if (key.ch > 126) return char(key.ch);
  const size_t index = size_t(key.ch) - 31;
  return index <= table.size() && table[index - 1] != '\0' ? table[index - 1] : char(key.ch);
}

// What an extended key adds to the input: F2, F3 and F4 their special
// characters in front, F1 an anchor, everything else the separator.
char extended_key_char(const std::string& input, char& anchor, uint8_t scan) {
  const bool first = input.empty();
  if (scan == scan::f(2) && first) return kNextLineStart;
  if (scan == scan::f(3) && first) return kLineEnd;
  if (scan == scan::f(4) && first) return kBlankLine;
  if (scan == scan::f(1) && anchor == 0) {
    anchor = first ? kStartAnchor : kEndAnchor;
    return anchor;
  }
  return kSeparator;
}

// The layouts F8, F9 and F10 switch to in the prompt; 0 for other keys.
int prompt_layout(uint8_t scan) {
  if (scan == scan::f(8)) return 4;
  if (scan == scan::f(9)) return 5;
  if (scan == scan::f(10)) return 2;
  return 0;
}

// The prompt on the status row; nothing when it is left with Esc.
std::optional<std::string> read_search_input(Editor& ed, char& anchor) {
  Screen& s = ed.screen;
  set_message_colours(ed);
  s.goto_xy(1, status_row(ed));
  s.clear_to_eol();
  s.write("finddown->  ");
  show_layout_name(ed);
  s.goto_xy(kInputCol, status_row(ed));
  anchor = 0;
  TypedText typed(s);
  const std::string& input = typed.text();
  while (input.size() < kLongestText) {
    const Key key = read_key(ed.keys);
    if (key.extended()) {
      if (const int layout = prompt_layout(key.scan)) {
        ed.modes.kb_layout = layout;
        show_layout_name(ed);
      } else {
        typed.add(extended_key_char(input, anchor, key.scan));
      }
    } else if (key.ch == ascii::kEsc) {
      set_text_colours(ed);
      restore_status_row(ed);
      return std::nullopt;
    } else if (key.ch == ascii::kEnter) {
      break;
    } else if (key.ch == ascii::kBackspace) {
      if (input.empty()) continue;
      if (input.back() == kStartAnchor || input.back() == kEndAnchor) anchor = 0;
      typed.take_back();
    } else if (key.ch == '`' || key.ch == ';') {
      const std::string_view table =
          key.ch == '`' ? ed.formulas.grave_table.view() : ed.formulas.semicolon_table.view();
      typed.add(prompt_prefix_choice(table, char(key.ch), read_key(ed.keys)));
    } else if (key.ch >= 32 && key.ch <= 254) {
      typed.add(char(translate_key(ed, key.ch)));
    }
  }
  set_text_colours(ed);
  put_cursor(ed, ed.view.cur_col);
  return input;
}

// The search text and " ->not found" on the status row until Esc.
void show_not_found(Editor& ed, const SearchInput& s) {
  Screen& screen = ed.screen;
  set_message_colours(ed);
  screen.goto_xy(1, status_row(ed));
  screen.clear_to_eol();
  std::string shown;
  if (s.anchor == kStartAnchor) shown += kStartAnchor;
  shown += s.text;
  if (s.anchor == kEndAnchor) shown += kEndAnchor;
  screen.write(shown + " ->not found");
  for (;;) {
    const Key key = read_key(ed.keys);
    if (!key.extended() && key.ch == ascii::kEsc) break;
  }
  set_text_colours(ed);
  restore_status_row(ed);
}

Match find_from_cursor(const Editor& ed, int col, const SearchInput& s) {
  return find_match(ed.doc.line_table, ed.doc.line_count, ed.view.cur_line, col, s);
}

void search_once(Editor& ed, const SearchInput& s) {
  const Match m = find_from_cursor(ed, cursor_column(ed), s);
  if (!m.found()) return show_not_found(ed, s);
  const int past = m.col + int(s.text.size()) - (takes_no_room(s) ? 1 : 0);
  show_found_place(ed, m.line, past);
  update_status_name(ed);
}

// The matched characters that stand on the line. A line's start or end
// covers none, and neither does a match past the line's end.
std::string_view matched_text(const Editor& ed, const Match& m, const SearchInput& s) {
  const std::string_view line = ed.doc.line_table[m.line].view();
  if (s.kind == SearchKind::next_line_start || s.kind == SearchKind::line_end) return {};
  if (size_t(m.col) > line.size()) return {};
  return line.substr(size_t(m.col - 1), s.text.size());
}

void show_replace_question(Editor& ed, const Match& m, const SearchInput& s) {
  Screen& screen = ed.screen;
  set_message_colours(ed);
  screen.goto_xy(1, status_row(ed));
  screen.write(kReplaceQuestion);
  screen.goto_xy(m.col, ed.view.scr_row);
  screen.write(matched_text(ed, m, s));
  screen.goto_xy(m.col, ed.view.scr_row);
  set_text_colours(ed);
}

// Takes the found blank line out as closing a line does: a block below
// moves up, a block holding it shrinks. The cursor goes to the line before
// it, as after deleting a block.
void delete_found_line(Editor& ed) {
  const Line& line = current_line(ed);
  count_removed(ed, line.view(), int(line.size()));
  // A block that the line ends loses it first; closing the line then
  // moves only what comes after it.
  const bool ends_block = ed.block.block_start != 0 && ed.view.cur_line == ed.block.block_end;
  const bool had_lines_after = ed.view.cur_line < ed.doc.line_count;
  if (ends_block && --ed.block.block_end < ed.block.block_start) {
    ed.block.block_start = 0;
    ed.block.block_end = -1;
  }
  close_lines(ed, 1);
  if (had_lines_after) {
    if (ed.view.cur_line > 1) --ed.view.cur_line;
    ed.view.scr_row = text_rows(ed);
  } else {
    ed.view.cur_line = ed.doc.line_count;
  }
  ed.view.cur_col = 1;
}

// Replaces the match the cursor stands on: the characters it covers leave
// the line and the counters, and the replacement goes in as it stands.
void replace_match(Editor& ed, const Match& m, const SearchInput& s) {
  std::string line = current_line(ed).str();
  std::string gone(matched_text(ed, m, s));
  // A full line has no column after its end: its last character goes in
  // again in front of the replacement.
  if (s.kind == SearchKind::line_end && line.size() >= size_t(kLineMax)) gone = line.substr(size_t(kLineMax - 1));
  count_removed(ed, gone, int(gone.size()));
  line.erase(size_t(m.col - 1), gone.size());
  current_line(ed) = line;
  put_cursor(ed, m.col);
  ed.screen.clear_to_eol();
  insert_verbatim(ed, s.kind == SearchKind::line_end ? gone + s.replacement : s.replacement);
}

void replace_all(Editor& ed, const SearchInput& s) {
  const bool was_replacing = ed.modes.replace_mode;
  ed.modes.replace_mode = false;
  int from = cursor_column(ed);
  for (bool going = true; going;) {
    const Match m = find_from_cursor(ed, from, s);
    if (!m.found()) {
      show_not_found(ed, s);
      break;
    }
    show_found_place(ed, m.line, m.col);
    show_replace_question(ed, m, s);
    for (;;) {
      const Key key = read_key(ed.keys);
      if (key.extended()) continue;
      if (key.ch == 'y' || key.ch == 'Y') {
        if (s.kind == SearchKind::blank_line && s.replacement.empty()) {
          delete_found_line(ed);
          redraw_text(ed);
          from = 1;
        } else {
          replace_match(ed, m, s);
          from = cursor_column(ed);
        }
        break;
      }
      if (key.ch == 'n' || key.ch == 'N') {
        if (ed.view.cur_line == ed.doc.line_count && s.anchor != 0) {
          show_not_found(ed, s);
          going = false;
        } else {
          from = m.col + 1;
          put_cursor(ed, from);
        }
        break;
      }
      if (key.ch == ascii::kEsc) {
        going = false;
        break;
      }
    }
  }
  ed.modes.replace_mode = was_replacing;
  const int col = cursor_column(ed);
  rewrite_current_line(ed);
  put_cursor(ed, col);
  restore_status_row(ed);
}

// Runs a parsed input; false when it has no search text before its
// separator and the prompt must ask again.
bool run_search_input(Editor& ed, std::string_view input, char anchor) {
  const SearchInput s = parse_search_input(input, anchor);
  if (s.separator_first) return false;
  if (s.replacing)
    replace_all(ed, s);
  else
    search_once(ed, s);
  return true;
}

}  // namespace

SearchInput parse_search_input(std::string_view input, char anchor) {
  SearchInput s;
  std::string text(input);
  const bool start_anchor = !text.empty() && text[0] == kStartAnchor;
  if (start_anchor) text.erase(0, 1);
  s.anchor = anchor;
  if (const size_t end = text.find(kEndAnchor); end != std::string::npos) {
    s.anchor = kEndAnchor;
    text.erase(end, 1);
  }
  const size_t separator = text.find(kSeparator);
  if (separator == 0) {
    s.separator_first = true;
    return s;
  }
  if (separator != std::string::npos) {
    s.replacing = true;
    s.replacement = text.substr(separator + 1, kLongestText);
    text.erase(separator);
  }
  s.text = text.substr(0, kLongestText);
  s.kind = kind_of(s, start_anchor);
  return s;
}

bool is_blank_line(std::string_view line) { return line.size() <= 3 && line.find_first_not_of(' ') == line.npos; }

Match find_match(const LineTable& lines, int line_count, int line, int col, const SearchInput& s) {
  const std::string_view text = s.text;
  const int length = int(lines[line].size());
  switch (s.kind) {
    case SearchKind::next_line_start: return line < line_count ? Match{line + 1, 1} : Match{};
    case SearchKind::line_end: {
      const int l = col > length ? line + 1 : line;
      if (l > line_count) return {};
      return {l, std::min(int(lines[l].size()) + 1, kLineMax)};
    }
    case SearchKind::blank_line:
      for (int l = line + 1; l <= line_count; ++l)
        if (is_blank_line(lines[l].view())) return {l, 1};
      return {};
    case SearchKind::start_anchor:
      if (text.empty()) return {};
      for (int l = col == 1 ? line : line + 1; l <= line_count; ++l)
        if (lines[l].view().starts_with(text)) return {l, 1};
      return {};
    case SearchKind::end_anchor:
      if (text.empty()) return {};
      // A match before the cursor on its own line has been offered already.
      for (int l = col <= length ? line : line + 1; l <= line_count; ++l) {
        const std::string_view here = lines[l].view();
        const int at = int(here.size()) - int(text.size()) + 1;
        if (here.ends_with(text) && (l != line || at >= col)) return {l, at};
      }
      return {};
    case SearchKind::plain: break;
  }
  if (text.empty()) return {};
  const std::string_view current = lines[line].view();
  if (size_t(col - 1) < current.size())
    if (const size_t at = current.find(text, size_t(col - 1)); at != current.npos) return {line, int(at) + 1};
  for (int l = line + 1; l <= line_count; ++l)
    if (const size_t at = lines[l].view().find(text); at != std::string_view::npos) return {l, int(at) + 1};
  return {};
}

void search_command(Editor& ed) {
  for (;;) {
    char anchor = 0;
    const std::optional<std::string> input = read_search_input(ed, anchor);
    if (!input) return;
    ed.session.last_search = *input;
    if (run_search_input(ed, *input, anchor)) return;
  }
}

void search_again(Editor& ed) {
  const std::string input = ed.session.last_search.str().substr(0, kLongestText);
  if (!run_search_input(ed, input, 0)) search_command(ed);
}
