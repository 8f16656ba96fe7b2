#include "editor/editing/place_text.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/core/balance_counters.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/runs.h"
#include "editor/editing/break_position.h"
#include "editor/editing/literal_place.h"
#include "editor/editing/typing_aids.h"

namespace {

using line_wrap::backslash_adjustment;
using line_wrap::break_position;
using line_wrap::insert_break;

TypingSettings typing_settings(const Editor& ed) {
  TypingSettings s;
  // In a comment, a label, a file name, \verb: what is typed stays as typed.
  const bool literal = at_literal_place(ed);
  s.aids_on = ed.modes.typing_aids && !literal;
  s.ties_on = ed.settings.tie_option == 'y' && !literal;
  s.math_mode = math_mode_on(ed);
  s.tex_file = ed.doc.tex_file;
  return s;
}

// Puts `pieces` on new lines after the current one; the last becomes the
// current line.
void open_lines_after(Editor& ed, const std::vector<std::string>& pieces) {
  open_lines(ed, int(pieces.size()));
  for (const std::string& piece : pieces) {
    ++ed.view.cur_line;
    ed.doc.line_table[ed.view.cur_line] = piece;
  }
}

void move_rows_down(Editor& ed, int lines) { ed.view.scr_row = std::min(text_rows(ed), ed.view.scr_row + lines); }

// Whether the rest of a broken line goes in front of the next line instead
// of onto a new one: a paragraph typed into flows on until the next line is
// short, opens an environment or display math, or has no room.
bool flows_into_next(const Editor& ed, int x, int length, std::string_view rest) {
  if (ed.view.cur_line >= ed.doc.line_count - 1 || x - 1 == length) return false;
  const std::string_view next = ed.doc.line_table[ed.view.cur_line + 1].view();
  if (next.size() <= 1) return false;
  if (next.starts_with("\\begin{") || next.starts_with("\\end{") || next.starts_with("$$")) return false;
  return rest.size() + next.size() < size_t(kLineMax);
}

void wrap_inserting(Editor& ed, int x, std::string_view text) {
  const std::string line = ed.doc.line_table[ed.view.cur_line].str();
  const int length = int(line.size()), n = int(text.size());
  std::string work = line.substr(0, size_t(x - 1));
  work += text;
  work += std::string_view(line).substr(size_t(x - 1));
  if (work.back() != ' ' && x <= length) work += ' ';

  const int p = insert_break(work);
  const std::string rest = work.substr(size_t(p));
  std::vector<int> lengths{p};  // of the lines the work string now fills
  if (flows_into_next(ed, x, length, rest)) {
    ed.doc.line_table[ed.view.cur_line] = work.substr(0, size_t(p));
    ed.doc.line_table[ed.view.cur_line + 1] = rest + ed.doc.line_table[ed.view.cur_line + 1].str();
    lengths.push_back(int(rest.size()));
  } else {
    const std::vector<std::string> pieces = line_wrap::wrapped_rows(rest);
    ed.doc.line_table[ed.view.cur_line] = work.substr(0, size_t(p));
    open_lines_after(ed, pieces);
    ed.view.cur_line -= int(pieces.size());
    for (const std::string& piece : pieces) lengths.push_back(int(piece.size()));
  }

  // The cursor goes after the inserted text, on whichever line holds it.
  int pos = x + n, down = 0;
  const bool stays = pos <= std::min(p + 1, kTypedLineMax) && x - 1 < p;
  if (!stays) {
    pos -= p;
    down = 1;
    while (down + 1 < int(lengths.size()) && pos > std::min(lengths[size_t(down)] + 1, kTypedLineMax)) {
      pos -= lengths[size_t(down)];
      ++down;
    }
  }
  ed.view.cur_line += down;
  move_rows_down(ed, down);
  ed.view.cur_col = pos;
  redraw_text(ed);
}

// In a today's document a row that grows too long goes on on the next row
// of its line: what the wrap carries flows into the next row of the run
// when that has room, else onto new rows, so that the line of the file
// keeps every byte. `work` is the row as typed, `cursor` the characters
// before the cursor in it.
void wrap_in_run(Editor& ed, std::string work, int cursor) {
  std::vector<std::string> rows = line_wrap::wrapped_rows(std::move(work));
  const int line = ed.view.cur_line;
  bool merged = false;
  if (rows.size() > 1 && ed.doc.line_table.continued(line) && line < ed.doc.line_count) {
    const Line& next = ed.doc.line_table[line + 1];
    if (rows.back().size() + next.size() <= size_t(kTypedLineMax)) {
      rows.back() += next.view();
      merged = true;
    }
  }
  const int last = int(rows.size()) - 1;
  const int opened = last - (merged ? 1 : 0);
  ed.doc.line_table[line] = rows[0];
  if (opened > 0) open_lines(ed, opened);
  for (int k = 1; k <= last; ++k) ed.doc.line_table[line + k] = rows[size_t(k)];
  for (int k = 0; k < last; ++k) ed.doc.line_table.set_continued(line + k, true);

  int row = 0;
  while (row < last && cursor >= int(rows[size_t(row)].size())) cursor -= int(rows[size_t(row++)].size());
  ed.view.cur_line = line + row;
  move_rows_down(ed, row);
  ed.view.cur_col = std::min(cursor + 1, kLineMax);
  redraw_text(ed);
}

// The cut of a line broken in replace mode and where its second part
// starts: a blank in column 80 is dropped.
std::pair<int, int> replace_break(std::string_view work) {
  int p = break_position(work);
  // 40 is break_position's answer when columns 40-79 hold no place to
  // break: the line is then cut after column 79, where typing went over.
  if (p == 40) p = kTypedLineMax;
  p = backslash_adjustment(work, p);
  if (work.size() >= size_t(kLineMax) && work[size_t(kLineMax - 1)] == ' ') return {kTypedLineMax, kLineMax + 1};
  return {p, p + 1};
}

void wrap_replacing(Editor& ed, int x, std::string_view text) {
  const std::string line = ed.doc.line_table[ed.view.cur_line].str();
  const std::string indent(size_t(leading_spaces(line)), ' ');
  std::string work = line.substr(0, size_t(x - 1));
  work += text;
  // A paragraph typed in replace mode keeps its indentation on every line
  // it runs onto.
  for (;;) {
    const auto [p, second] = replace_break(work);
    ed.doc.line_table[ed.view.cur_line] = work.substr(0, size_t(p));
    const std::string carried = indent + (size_t(second - 1) < work.size() ? work.substr(size_t(second - 1)) : "");
    open_lines_after(ed, {carried.substr(0, size_t(kLineMax))});
    move_rows_down(ed, 1);
    if (carried.size() <= size_t(kLineMax)) break;
    work = carried;
  }
  ed.view.cur_col = std::min(int(ed.doc.line_table[ed.view.cur_line].size()) + 1, kLineMax);
  redraw_text(ed);
}

void place_replacing(Editor& ed, int x, std::string_view text) {
  const int length = int(ed.doc.line_table[ed.view.cur_line].size()), n = int(text.size());
  if (x <= length) {
    const std::string overwritten = ed.doc.line_table[ed.view.cur_line].str().substr(size_t(x - 1), size_t(n));
    count_removed(ed, overwritten, int(overwritten.size()));
  }
  std::string line = ed.doc.line_table[ed.view.cur_line].str();
  if (holds_runs(ed) && x - 1 + n > kTypedLineMax) {
    line.replace(size_t(x - 1), size_t(n), text);
    return wrap_in_run(ed, line, x - 1 + n);
  }
  if (x + n > kLineMax) return wrap_replacing(ed, x, text);
  line.replace(size_t(x - 1), size_t(n), text);
  ed.doc.line_table[ed.view.cur_line] = line;
  rewrite_current_line(ed);
  put_cursor(ed, x + n);
  update_status(ed);
}

void place_inserting(Editor& ed, int x, std::string_view text, char c1) {
  const int length = int(ed.doc.line_table[ed.view.cur_line].size()), n = int(text.size());
  if (holds_runs(ed) && length + n > kTypedLineMax) {
    std::string line = ed.doc.line_table[ed.view.cur_line].str();
    line.insert(size_t(x - 1), text);
    return wrap_in_run(ed, line, x - 1 + n);
  }
  if (x == kLineMax && text == " " && c1 != '\\') {
    // A blank typed in the last column starts a new line instead.
    open_lines_after(ed, {""});
    ed.view.cur_col = 1;
    move_rows_down(ed, 1);
    redraw_text(ed);
    return;
  }
  if (length + n > kTypedLineMax) return wrap_inserting(ed, x, text);
  std::string line = ed.doc.line_table[ed.view.cur_line].str();
  line.insert(size_t(x - 1), text);
  ed.doc.line_table[ed.view.cur_line] = line;
  rewrite_current_line(ed);
  put_cursor(ed, x + n);
  update_status(ed);
}

bool place_with(Editor& ed, std::string_view text, const TypingSettings& settings) {
  Screen& s = ed.screen;
  ed.doc.modified = true;
  // Typing more than three lines away from the last edit starts a new
  // place of work: the jump mark keeps the old one for Alt+V to go back
  // to, while a few lines up or down is still the same place.
  if (std::abs(ed.view.cur_line - ed.view.edit_line) > 3) {
    ed.view.jump_line = ed.view.edit_line;
    ed.view.jump_col = ed.view.edit_col;
    ed.view.jump_row = ed.view.edit_row;
  }
  if (in_block(ed, ed.view.cur_line)) s.high_video();

  int x = cursor_column(ed);
  const int length = int(ed.doc.line_table[ed.view.cur_line].size());
  if (x > length + 1) {
    x = length + 1;
    put_cursor(ed, x);
  }
  const char c1 = ed.doc.line_table[ed.view.cur_line].at(x - 1);

  Typing t{ed.doc.line_table[ed.view.cur_line].str(), x, std::string(text), false};
  apply_typing_aids(t, settings, ed.formulas);
  ed.doc.line_table[ed.view.cur_line] = t.line;
  if (t.done) {
    rewrite_current_line(ed);
    put_cursor(ed, t.x);
    update_status(ed);
    s.low_video();
    return false;
  }

  const int n = int(t.text.size());
  // The autosave counts keys: a text of several characters came by one key
  // (a completion, a listing entry, a key of the layout's table) but is
  // more work to lose than one character, so it counts two.
  ed.doc.keys_since_save += n == 1 ? 1 : n > 1 ? 2 : 0;
  count_inserted(ed, t.text, n);
  if (ed.modes.replace_mode)
    place_replacing(ed, t.x, t.text);
  else
    place_inserting(ed, t.x, t.text, c1);

  s.low_video();
  ed.view.edit_col = cursor_column(ed);
  ed.view.edit_line = ed.view.cur_line;
  ed.view.edit_row = ed.view.scr_row;
  return true;
}

}  // namespace

bool place_text(Editor& ed, std::string_view text) { return place_with(ed, text, typing_settings(ed)); }

bool place_verbatim(Editor& ed, std::string_view text) {
  TypingSettings settings = typing_settings(ed);
  settings.aids_on = false;
  settings.ties_on = false;
  return place_with(ed, text, settings);
}
