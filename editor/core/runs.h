// The lines of a today's document's file and the rows that hold them: a
// line too long for a row is a run of rows, each but the last marked as
// continued, and the file's line is the run's rows joined as they stand.
// In a code-page document every row is a line of the file.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct Editor;

// The rows a line of the file is held in: broken where zalom breaks it,
// each blank at a break kept at the end of its row, so that the rows
// joined give the line back byte for byte.
std::vector<std::string_view> run_rows(std::string_view line);

bool holds_runs(const Editor& ed);

// The file's line that row `line` belongs to (1-based; a row past the end
// counts on from the last line).
int file_line_of(const Editor& ed, int line);
// The file's lines of the document.
int file_line_count(const Editor& ed);
// The first row of the file's line `file_line`; a line past the end gives
// the row after the last, as a row past the end would.
int first_row_of(const Editor& ed, int file_line);
// The first and the last row of the run that row `line` belongs to.
int run_first_row(const Editor& ed, int line);
int run_last_row(const Editor& ed, int line);
// The file's line that the run of row `line` holds.
std::string run_text(const Editor& ed, int line);

// A place in the file's line: the characters before it, counted from the
// line's start, and back to a row and column.
int offset_in_line(const Editor& ed, int line, int col);
struct RowPlace {
  int line = 1;
  int col = 1;
};
RowPlace row_of_offset(const Editor& ed, int file_line, int offset);
