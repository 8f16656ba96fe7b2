/*
 * Collects the keys of a terminal paste into one string and puts it into the document in a single
 * step. The current line is cut at the cursor, its head and tail are joined to the first and last
 * pasted lines, and the result is laid out as rows before the document is touched. Only when the
 * rows fit are lines opened, filled and repainted, so a refused paste changes nothing.
 */
#include "editor/editing/paste.h"

#include <algorithm>
#include <vector>

#include "common/terminal/key_source.h"
#include "editor/core/balance_counters.h"
#include "editor/core/display.h"
#include "editor/core/document_loader.h"
#include "editor/core/editor.h"
#include "editor/core/key_map.h"
#include "editor/core/runs.h"
#include "editor/editing/break_position.h"

namespace {

struct Row {
  std::string text;
  bool continued = false;
};

// The rows one line of the pasted text takes: a run in a today's document,
// lines wrapped as typing wraps them in one in the code page.
void add_rows(const Editor& ed, std::string line, std::vector<Row>& rows) {
  if (holds_runs(ed)) {
    const std::vector<std::string_view> pieces = run_rows(line);
    for (size_t i = 0; i < pieces.size(); ++i) rows.push_back({std::string(pieces[i]), i + 1 < pieces.size()});
    return;
  }
  for (std::string& row : line_wrap::wrapped_rows(std::move(line))) rows.push_back({std::move(row), false});
}

std::vector<std::string> split_lines(std::string_view text) {
  // Starting with one empty line means there is always a front and a back; "a\n" gives "a" and "",
  // which puts the old tail on a line of its own.
  std::vector<std::string> lines(1);
  for (const char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

// Characters the code page lacks get stand-ins as typed ones do; the
// status row tells of the first that could not go in.
void paste_key(Editor& ed) {
  std::string why;
  const std::string text = read_pasted_text(ed.keys, [&](char32_t c) {
    std::string reason;
    const std::optional<uint8_t> byte = stand_in_for_typed(ed, c, reason);
    if (!byte && why.empty()) why = reason;
    return byte;
  });
  paste_text(ed, text);
  if (!why.empty()) show_on_status_row(ed, why);
}

}  // namespace

std::string read_pasted_text(KeySource& keys, const std::function<std::optional<uint8_t>(char32_t)>& foreign) {
  std::string text;
  bool after_cr = false;
  for (;;) {
    const Key key = read_key(keys);
    if (key.extended()) {
      if (key.scan == scan::kPasteEnd) return text;
      if (key.scan == scan::kForeign)
        if (const std::optional<uint8_t> byte = foreign(keys.take_foreign())) text += char(*byte);
      continue;
    }
    // Only a line feed directly after a carriage return is dropped: CR LF LF gives two line ends,
    // because the first LF clears after_cr.
    const bool lf = key.ch == ascii::kCtrlEnter;
    if (key.ch == ascii::kEnter || (lf && !after_cr))
      text += '\n';
    else if (key.ch == ascii::kTab || key.ch >= 32)
      text += char(key.ch);
    after_cr = key.ch == ascii::kEnter;
  }
}

void paste_text(Editor& ed, std::string_view text) {
  if (text.empty()) return;
  const int line = ed.view.cur_line;
  const std::string old = current_line(ed).str();
  const size_t x = std::min(size_t(std::max(cursor_column(ed), 1) - 1), old.size());
  const std::vector<std::string> pasted = split_lines(text);
  // The unjoined lines stay in `pasted`, so that the counters later see the new text without the
  // old head and tail.
  std::vector<std::string> lines = pasted;
  // Where the pasted text ends within the last line, taken before the tail is added. Pasting "cd"
  // at column 3 of "abef" gives 2 + 2 = 4; with several lines the head is on another line and does
  // not count.
  const size_t last_length = lines.back().size() + (lines.size() == 1 ? x : 0);
  lines.front().insert(0, old.substr(0, x));
  lines.back() += old.substr(x);

  std::vector<Row> rows;
  int cursor_row = 0, cursor_col = 1;
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t first = rows.size();
    add_rows(ed, lines[i], rows);
    if (i + 1 < lines.size()) continue;
    // The cursor after the pasted text, on the row that holds its end.
    size_t offset = last_length, row = first;
    while (row + 1 < rows.size() && offset >= rows[row].text.size()) offset -= rows[row++].text.size();
    cursor_row = int(row);
    cursor_col = std::min(int(offset) + 1, kLineMax);
  }
  // The first row replaces the current line, so one line fewer than the rows has to be opened.
  const int added = int(rows.size()) - 1;
  if (!has_room_for_lines(ed, added)) return out_of_lines_warning(ed);

  for (const std::string& l : pasted) count_inserted(ed, l, int(l.size()));
  ed.doc.modified = true;
  ed.doc.keys_since_save += 2;
  // Read before the rows are written: the last new row takes over this flag, so the old rest of a
  // run stays joined to it.
  const bool went_on = ed.doc.line_table.continued(line);
  if (added > 0) open_lines(ed, added);
  for (size_t i = 0; i < rows.size(); ++i) {
    ed.doc.line_table[line + int(i)] = rows[i].text;
    ed.doc.line_table.set_continued(line + int(i), i + 1 < rows.size() ? rows[i].continued : went_on);
  }
  ed.view.cur_line = line + cursor_row;
  ed.view.scr_row = std::min(text_rows(ed), ed.view.scr_row + cursor_row);
  ed.view.cur_col = cursor_col;
  ed.view.edit_line = ed.view.cur_line;
  ed.view.edit_col = cursor_col;
  ed.view.edit_row = ed.view.scr_row;
  redraw_text(ed);
}

void bind_paste_keys(KeyMap& m) { m.bind_extended(scan::kPasteStart, paste_key, "pasted text"); }
