/*
 * Converts between rows of the table and lines of the file by following the continued marks.
 * file_line_of and first_row_of are the two directions for lines, offset_in_line and row_of_offset
 * for places within a line. Documents without runs skip the line conversion.
 */
#include "editor/core/runs.h"

#include <algorithm>

#include "common/base/fold_break.h"
#include "editor/core/editor.h"

// The rows are views into `line`, whose text must outlive them. An empty line gives one empty row.
// The loop relies on break_position returning more than 0.
std::vector<std::string_view> run_rows(std::string_view line) {
  std::vector<std::string_view> rows;
  while (line.size() >= kFoldWidth) {
    const size_t p = break_position(line.substr(0, kFoldWidth));
    rows.push_back(line.substr(0, p));
    line.remove_prefix(p);
  }
  rows.push_back(line);
  return rows;
}

bool holds_runs(const Editor& ed) { return ed.doc.kind == DocumentKind::Today; }

int file_line_of(const Editor& ed, int line) {
  if (!holds_runs(ed) || line <= 1) return line;
  const int within = std::min(line, ed.doc.line_count + 1);
  return line - ed.doc.line_table.continued_count(within - 1);
}

int file_line_count(const Editor& ed) { return file_line_of(ed, ed.doc.line_count); }

int first_row_of(const Editor& ed, int file_line) {
  if (!holds_runs(ed) || file_line <= 1) return file_line;
  int seen = 1;
  for (int i = 1; i <= ed.doc.line_count; ++i) {
    if (seen == file_line) return i;
    if (!ed.doc.line_table.continued(i)) ++seen;
  }
  return ed.doc.line_count + 1 + (file_line - seen);
}

int run_first_row(const Editor& ed, int line) {
  while (line > 1 && line <= ed.doc.line_count + 1 && ed.doc.line_table.continued(line - 1)) --line;
  return line;
}

int run_last_row(const Editor& ed, int line) {
  while (line >= 1 && line < ed.doc.line_count && ed.doc.line_table.continued(line)) ++line;
  return line;
}

std::string run_text(const Editor& ed, int line) {
  std::string text;
  const int last = run_last_row(ed, line);
  for (int i = run_first_row(ed, line); i <= last; ++i) text += ed.doc.line_table[i].view();
  return text;
}

// The offset counts from 0: column 5 of a second row after a first row of 78 characters gives 82.
int offset_in_line(const Editor& ed, int line, int col) {
  int offset = col - 1;
  for (int i = run_first_row(ed, line); i < line; ++i) offset += int(ed.doc.line_table[i].size());
  return offset;
}

RowPlace row_of_offset(const Editor& ed, int file_line, int offset) {
  RowPlace place{first_row_of(ed, file_line), 1};
  if (place.line > ed.doc.line_count) return place;
  const int last = run_last_row(ed, place.line);
  // An offset equal to a row's size belongs to column 1 of the next row, except on the run's last
  // row, where it stands after the text. Offset 82 with a first row of 78 leaves 4, thus column 5
  // of the second row.
  for (; place.line < last && offset >= int(ed.doc.line_table[place.line].size()); ++place.line)
    offset -= int(ed.doc.line_table[place.line].size());
  place.col = std::clamp(offset + 1, 1, 80);
  return place;
}
