/*
 * Checks how the limits of the line store follow from the free memory, and how opening, closing
 * and deleting rows shift the text, the marked block, the remembered positions and the counters.
 * The tests of the shifting calls build a Doc, set view.cur_line and, where needed, the block by
 * hand, then compare the state left behind. The cursor line is an input that these calls take from
 * the editor, so it has to be set before them.
 */
#include "editor/core/line_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/core/editor.h"
#include "tests/support/scripted_keys.h"

namespace {

// Far above the 274001 bytes at which the sizing reaches its ceiling, so a Doc built without a
// memory argument gets 3300 rows and a limit of 3000 lines.
constexpr int64_t kPlentyOfMemory = 1 << 24;

// An editor holding the document "L1" .. "Ln".
struct Doc {
  // The editor is constructed from screen and keys, so both have to be declared before it.
  Screen screen;
  ScriptedKeys keys{""};
  Editor ed{screen, keys};

  explicit Doc(int n, int64_t memory = kPlentyOfMemory) {
    allocate_line_store(ed, memory);
    for (int i = 1; i <= n; ++i) ed.doc.line_table[i] = "L" + std::to_string(i);
    ed.doc.line_count = n;
  }
  // Copies rows 1 to line_count only; text left in the table beyond the last line does not enter a
  // comparison.
  std::vector<std::string> text() const {
    std::vector<std::string> out;
    for (int i = 1; i <= ed.doc.line_count; ++i) out.push_back(ed.doc.line_table[i].str());
    return out;
  }
  void mark(int start, int end) {
    ed.block.block_start = start;
    ed.block.block_end = end;
  }
};

using Lines = std::vector<std::string>;

TEST(LineStoreSize, FollowsTheFreeMemory) {
  struct Case {
    int64_t free_bytes;
    int lines_alloc, lines_max, lines_warn;
  };
  // lines_alloc is the largest number of 80-byte rows that stays strictly below the free bytes
  // less 10000, at most 3300; lines_max is 300 less and lines_warn one less again. With 100080
  // bytes the bound is 90080 = 1126 * 80, so 1125 rows fit.
  const Case cases[] = {
      {300000, 3300, 3000, 2999}, {100000, 1124, 824, 823},    // 1124 * 80 = 89920 < 90000
      {100080, 1125, 825, 824},   {274000, 3299, 2999, 2998},  // 3300 * 80 is not below 264000
      {274001, 3300, 3000, 2999}, {int64_t(1) << 40, 3300, 3000, 2999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.free_bytes);
    const LineStoreSize s = line_store_size(c.free_bytes);
    EXPECT_EQ(s.lines_alloc, c.lines_alloc);
    EXPECT_EQ(s.lines_max, c.lines_max);
    EXPECT_EQ(s.lines_warn, c.lines_warn);
  }
}

TEST(LineStoreSize, TooLittleMemoryStillGivesAUsableTable) {
  // By the rule above, 20000 bytes would give 124 rows and 0 bytes none; the floor of 301 leaves
  // one line after the 300 are taken off.
  for (int64_t free_bytes : {int64_t(0), int64_t(10000), int64_t(20000)}) {
    const LineStoreSize s = line_store_size(free_bytes);
    EXPECT_EQ(s.lines_alloc, 301) << free_bytes;
    EXPECT_EQ(s.lines_max, 1) << free_bytes;
  }
}

TEST(LineStore, AllocationCoversTheRowsBeforeLineOne) {
  Doc d(0, 100000);
  EXPECT_EQ(d.ed.doc.lines_alloc, 1124);
  EXPECT_EQ(d.ed.doc.lines_max, 824);
  EXPECT_EQ(d.ed.doc.lines_warn, 823);
  // The table is reserved for the rows of a today's document.
  EXPECT_EQ(d.ed.doc.line_table.highest(), kRunLinesMax + kLineReserve);
  for (int i = -23; i <= 1; ++i) EXPECT_TRUE(d.ed.doc.line_table[i].empty()) << i;
  // Row 1124 lies 300 above lines_max, yet it can be written: the limit is on the document's
  // lines, not on the table's rows.
  d.ed.doc.line_table[1124] = "top of the reserve";
  EXPECT_EQ(d.ed.doc.line_table[1124], "top of the reserve");
}

TEST(Line, AssignmentKeepsAtMostEightyCharacters) {
  Line line;
  line = std::string(85, 'x') + "tail";
  EXPECT_EQ(line.size(), 80u);
  EXPECT_EQ(line.view(), std::string(80, 'x'));
  // A shorter text replaces the whole line, so at(3) gives '\0' and not an old 'x'. Positions
  // count from 1, and 0 also gives '\0'.
  line = "ab";
  EXPECT_EQ(line.at(1), 'a');
  EXPECT_EQ(line.at(2), 'b');
  EXPECT_EQ(line.at(3), '\0');
  EXPECT_EQ(line.at(0), '\0');
}

TEST(OpenLines, ShiftsTheLinesAndLeavesCopies) {
  Doc d(5);
  d.ed.view.cur_line = 3;
  // L3 to L5 move to rows 5 to 7, while rows 3 and 4 keep their old text; clearing or overwriting
  // the copies is left to the caller.
  open_lines(d.ed, 2);
  EXPECT_EQ(d.text(), (Lines{"L1", "L2", "L3", "L4", "L3", "L4", "L5"}));
  EXPECT_TRUE(d.ed.doc.modified);

  // The usual use: a new empty line below the current one.
  Doc e(3);
  e.ed.view.cur_line = 3;
  open_lines(e.ed, 1);
  // The call leaves cur_line at 3, so the increment steps onto row 4, the copy of L3, and empties
  // it.
  e.ed.doc.line_table[++e.ed.view.cur_line].clear();
  EXPECT_EQ(e.text(), (Lines{"L1", "L2", "L3", ""}));
}

TEST(OpenLines, MovesOrGrowsTheBlock) {
  struct Case {
    const char* what;
    int cur_line, block_start, block_end;
    int start_after, end_after;
  };
  // A cursor before block_start moves both ends, one from block_start up to but not on block_end
  // moves the end only, and one at or past block_end moves neither. The one-line block (5 >= 5)
  // and no block (3 >= -1) fall under the last rule.
  const Case cases[] = {
      {"above the block: it moves down", 2, 5, 7, 6, 8},
      {"on its first line: it grows", 5, 5, 7, 5, 8},
      {"inside it: it grows", 6, 5, 7, 5, 8},
      {"on its last line: unchanged", 7, 5, 7, 5, 7},
      {"below it: unchanged", 9, 5, 7, 5, 7},
      {"one-line block, on it: unchanged", 5, 5, 5, 5, 5},
      {"no block", 3, 0, -1, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Doc d(10);
    d.ed.view.cur_line = c.cur_line;
    d.mark(c.block_start, c.block_end);
    open_lines(d.ed, 1);
    EXPECT_EQ(d.ed.block.block_start, c.start_after);
    EXPECT_EQ(d.ed.block.block_end, c.end_after);
  }
}

TEST(OpenLines, MovesRememberedPositionsBelowTheCursorOnly) {
  Doc d(10);
  d.ed.view.cur_line = 4;
  d.ed.view.jump_line = 5;
  d.ed.view.edit_line = 4;
  open_lines(d.ed, 3);
  EXPECT_EQ(d.ed.view.jump_line, 8);
  EXPECT_EQ(d.ed.view.edit_line, 4);

  Doc e(10);
  e.ed.view.cur_line = 4;
  e.ed.view.jump_line = 4;
  e.ed.view.edit_line = 9;
  open_lines(e.ed, 1);
  EXPECT_EQ(e.ed.view.jump_line, 4);
  EXPECT_EQ(e.ed.view.edit_line, 10);
}

TEST(OpenLines, OpeningInTheMiddleOfAFullStoreKeepsEveryLine) {
  Doc d(3000);
  d.ed.view.cur_line = 1500;
  // The document already has lines_max lines, and the call still adds one. Rows must be moved from
  // the last one down to the cursor, or L1500 would overwrite the lines after it.
  open_lines(d.ed, 1);
  ASSERT_EQ(d.ed.doc.line_count, 3001);
  EXPECT_EQ(d.ed.doc.line_table[1500], "L1500");
  EXPECT_EQ(d.ed.doc.line_table[1501], "L1500");
  EXPECT_EQ(d.ed.doc.line_table[3001], "L3000");
  EXPECT_EQ(d.ed.doc.line_table[1499], "L1499");
}

TEST(OpenLines, GrowingPastTheAllocationLosesNoText) {
  Doc d(0, 100000);  // 1124 lines
  const int n = d.ed.doc.lines_alloc;
  for (int i = 1; i <= n; ++i) d.ed.doc.line_table[i] = "L" + std::to_string(i);
  d.ed.doc.line_count = n;
  d.ed.view.cur_line = 2;
  // Every allocated row is in use, so L1124 lands on row 1129, which only the table's larger
  // reservation can hold.
  open_lines(d.ed, 5);
  ASSERT_EQ(d.ed.doc.line_count, n + 5);
  EXPECT_EQ(d.ed.doc.line_table[n + 5], "L" + std::to_string(n));
  EXPECT_EQ(d.ed.doc.line_table[7], "L2");
  EXPECT_EQ(d.ed.doc.lines_alloc, n);  // the limits stay those of the sizing
}

TEST(CloseLines, RemovesTheRangeAndPullsTheRestUp) {
  Doc d(6);
  d.ed.view.cur_line = 2;
  // The cursor's line is the first to go: rows 2 and 3 are removed and L4 lands on row 2.
  close_lines(d.ed, 2);
  EXPECT_EQ(d.text(), (Lines{"L1", "L4", "L5", "L6"}));
  EXPECT_TRUE(d.ed.doc.modified);
}

TEST(CloseLines, ARangeReachingTheLastLineEndsTheDocumentBeforeIt) {
  Doc d(6);
  d.ed.view.cur_line = 5;
  close_lines(d.ed, 2);
  EXPECT_EQ(d.text(), (Lines{"L1", "L2", "L3", "L4"}));
  Doc e(6);
  e.ed.view.cur_line = 5;
  // The count becomes cur_line - 1 = 4, not 6 - 4 = 2, when the range runs past the end.
  close_lines(e.ed, 4);  // past the end as well
  EXPECT_EQ(e.ed.doc.line_count, 4);
}

TEST(CloseLines, MovesOrShrinksTheBlockButNotThePositions) {
  struct Case {
    const char* what;
    int cur_line, start_after, end_after;
  };
  const Case cases[] = {
      {"above the block: it moves up", 2, 4, 6},
      {"on its first line: it shrinks", 5, 5, 6},
      {"on its last line: unchanged", 7, 5, 7},
      {"below it: unchanged", 8, 5, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Doc d(10);
    d.mark(5, 7);
    d.ed.view.cur_line = c.cur_line;
    d.ed.view.jump_line = 9;
    d.ed.view.edit_line = 9;
    close_lines(d.ed, 1);
    EXPECT_EQ(d.ed.block.block_start, c.start_after);
    EXPECT_EQ(d.ed.block.block_end, c.end_after);
    // Unlike open_lines, close_lines leaves both positions alone, even when the cursor is above
    // them.
    EXPECT_EQ(d.ed.view.jump_line, 9);
    EXPECT_EQ(d.ed.view.edit_line, 9);
  }
}

// Marks lines start..end, puts the cursor on start and deletes them, as the
// callers do.
void delete_block(Doc& d, int start, int end) {
  d.mark(start, end);
  d.ed.view.cur_line = start;
  // Both ends belong to the block, so 3..5 asks for three lines.
  delete_block_lines(d.ed, end - start + 1);
}

TEST(DeleteBlockLines, InTheMiddleLeavesTheCursorOnTheLineBefore) {
  Doc d(8);
  d.ed.view.scr_row = 10;
  delete_block(d, 3, 5);
  EXPECT_EQ(d.text(), (Lines{"L1", "L2", "L6", "L7", "L8"}));
  EXPECT_EQ(d.ed.view.cur_line, 2);
  // The row becomes 23 whatever it was before, 10 here.
  EXPECT_EQ(d.ed.view.scr_row, 23);
  EXPECT_TRUE(d.ed.doc.modified);
}

TEST(DeleteBlockLines, AtTheStartKeepsTheCursorOnLineOne) {
  Doc d(5);
  delete_block(d, 1, 2);
  EXPECT_EQ(d.text(), (Lines{"L3", "L4", "L5"}));
  EXPECT_EQ(d.ed.view.cur_line, 1);
  EXPECT_EQ(d.ed.view.scr_row, 23);
}

TEST(DeleteBlockLines, EndingAtTheLastLineCutsTheDocumentThere) {
  Doc d(8);
  d.ed.view.scr_row = 12;
  delete_block(d, 6, 8);
  EXPECT_EQ(d.ed.doc.line_count, 5);
  EXPECT_EQ(d.ed.view.cur_line, 5);
  EXPECT_EQ(d.text(), (Lines{"L1", "L2", "L3", "L4", "L5"}));
}

TEST(DeleteBlockLines, TheWholeDocumentLeavesOneEmptyLine) {
  Doc d(4);
  d.ed.doc.line_table[2] = "\\begin{itemize} {";
  d.ed.doc.brace_balance = 5;
  d.ed.doc.env_balance = 2;
  d.ed.view.scr_row = 4;
  delete_block(d, 1, 4);
  EXPECT_EQ(d.text(), (Lines{""}));
  EXPECT_EQ(d.ed.view.cur_line, 1);
  EXPECT_EQ(d.ed.view.scr_row, 23);
  EXPECT_EQ(d.ed.doc.brace_balance, 0);
  EXPECT_EQ(d.ed.doc.env_balance, 0);
}

TEST(DeleteBlockLines, TakesTheBlocksBracesAndEnvironmentsOutOfTheCounters) {
  Doc d(6);
  d.ed.doc.line_table[2] = "\\begin{equation} x^{2";   // one brace left open, 1 begin
  d.ed.doc.line_table[3] = "\\end{equation}\\end{a}";  // 2 ends, braces balanced
  d.ed.doc.line_table[5] = "{outside}";
  d.ed.doc.brace_balance = 10;
  d.ed.doc.env_balance = 10;
  // The block holds one unclosed brace, so 10 - 1 = 9, and one begin against two ends, so 10 - (1
  // - 2) = 11.
  delete_block(d, 2, 3);
  EXPECT_EQ(d.ed.doc.brace_balance, 9);
  EXPECT_EQ(d.ed.doc.env_balance, 11);
  EXPECT_EQ(d.text(), (Lines{"L1", "L4", "{outside}", "L6"}));
}

}  // namespace
