// The formula around the cursor, for typesetting it alone: a display
// between "$$" lines, a brace group, a \begin ... \end environment, or,
// when none ends within 300 lines below, the paragraph up to the cursor.
#pragma once

class LineTable;
struct Editor;

// A range of lines; start 0 means nothing was found.
struct LineRange {
  int start = 0;
  int end = -1;
  bool operator==(const LineRange&) const = default;
};

// The formula block around line cur_line of lines 1..line_count. Lines 1
// and 2 are never part of it, and a cursor on lines 1 to 3 finds nothing.
// The range is never inverted.
LineRange find_formula_block(const LineTable& lines, int line_count, int cur_line);

// Marks the formula block around the cursor as the block (block_start 0
// and block_end -1 when there is none).
void find_formula_block(Editor& ed);
