#include "editor/navigation/blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// A document of the letters' lines ("a", "b", ...) with a block marked.
struct BlockEditor : TestEditor {
  BlockEditor(std::string_view letters, int block_start, int block_end, int cur_line, int row,
              std::string_view script = "")
      : TestEditor(0, script) {
    for (size_t i = 0; i < letters.size(); ++i) ed.doc.line_table[int(i) + 1] = std::string(1, letters[i]);
    ed.doc.line_count = int(letters.size());
    ed.block.block_start = block_start;
    ed.block.block_end = block_end;
    set_text_colours(ed);
    place(cur_line, row, 1);
  }
  std::string letters() const {
    std::string all;
    for (int i = 1; i <= ed.doc.line_count; ++i) all += ed.doc.line_table[i].str();
    return all;
  }
};

TEST(BlockGuard, CursorBeforeTheBlockOnItsLastLineOrAfterIt) {
  struct Case {
    int start, end, count, cur;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {0, -1, 9, 1, false},  // no block
      {3, 5, 9, 2, true},   {3, 5, 9, 3, false}, {3, 5, 9, 4, false},
      {3, 5, 9, 5, true},   {3, 5, 9, 9, true},  {3, 3, 9, 3, true},  // a block of one line: its first line is its last
      {3, 10, 9, 1, false},                                           // the block runs past the document
  };
  for (const Case& c : cases)
    EXPECT_EQ(block_command_allowed(c.start, c.end, c.count, c.cur), c.allowed)
        << c.start << ".." << c.end << " cursor " << c.cur;
}

TEST(ColumnCopy, Order) {
  EXPECT_EQ(column_copy_order(6, 1), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(column_copy_order(6, 2), (std::vector<int>{1, 3, 5, 2, 4, 6}));
  EXPECT_EQ(column_copy_order(6, 4), (std::vector<int>{1, 5, 2, 6, 3, 4}));
  EXPECT_EQ(column_copy_order(6, 6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(column_copy_order(6, 7).empty());
}

TEST(ColumnCopy, KeepsTheBlockAndRefusesMoreColumnsThanLines) {
  BlockEditor t("abcdefz", 1, 6, 6, 6);
  t.ed.settings.column_count = 2;
  column_copy_block(t.ed);
  EXPECT_EQ(t.letters(), "abcdefacebdfz");
  EXPECT_EQ(t.ed.view.cur_line, 12);
  EXPECT_EQ(t.ed.block.block_start, 1);
  EXPECT_EQ(t.ed.block.block_end, 6);

  BlockEditor refused("abcdef", 1, 6, 6, 6, "x");
  refused.ed.settings.column_count = 7;
  column_copy_block(refused.ed);
  EXPECT_TRUE(refused.keys.finished());  // the message waited for a key
  EXPECT_EQ(refused.letters(), "abcdef");
  EXPECT_FALSE(refused.ed.doc.modified);
}

// Copy, move and delete on a document of letters: the block, the cursor
// and what the document becomes.
TEST(BlockOperations, Arithmetic) {
  struct Case {
    const char* what;
    void (*op)(Editor&);
    std::string letters;
    int start, end, cur, row;
    std::string result;
    int cur_after, row_after, start_after, end_after;
  };
  const std::vector<Case> cases = {
      {"copy after the block", copy_block, "abcdef", 2, 3, 5, 5, "abcdebcf", 7, 5, 0, -1},
      {"copy before the block", copy_block, "abcdef", 4, 5, 1, 1, "adebcdef", 3, 1, 0, -1},
      {"copy onto its last line", copy_block, "abcdef", 2, 3, 3, 3, "abcbcdef", 5, 3, 0, -1},
      {"copy of the whole document", copy_block, "abc", 1, 3, 3, 3, "abcabc", 6, 3, 0, -1},
      {"copy after the last line", copy_block, "abcd", 1, 2, 4, 4, "abcdab", 6, 4, 0, -1},
      {"move down", move_block, "abcdef", 2, 3, 5, 5, "adebcf", 5, 5, 0, -1},
      {"move down to the end", move_block, "abcdef", 1, 2, 6, 6, "cdefab", 6, 6, 0, -1},
      {"move up", move_block, "abcdef", 4, 5, 1, 1, "adebcf", 3, 3, 0, -1},
      {"move the document's end up", move_block, "abcdef", 5, 6, 2, 2, "abefcd", 4, 4, 0, -1},
      {"move up to row 23 at most", move_block, "abcdef", 4, 5, 1, 22, "adebcf", 3, 23, 0, -1},
      {"move onto its own last line", move_block, "abcdef", 2, 4, 4, 4, "abcdef", 4, 4, 0, -1},
      {"refused inside the block", move_block, "abcdef", 2, 4, 3, 3, "abcdef", 3, 3, 2, 4},
      {"refused on the first line", copy_block, "abcdef", 2, 4, 2, 2, "abcdef", 2, 2, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockEditor t(c.letters, c.start, c.end, c.cur, c.row);
    c.op(t.ed);
    EXPECT_EQ(t.letters(), c.result);
    EXPECT_EQ(t.ed.view.cur_line, c.cur_after);
    EXPECT_EQ(t.ed.view.scr_row, c.row_after);
    EXPECT_EQ(t.ed.block.block_start, c.start_after);
    EXPECT_EQ(t.ed.block.block_end, c.end_after);
  }
}

TEST(BlockOperations, DeleteAfterTheQuestion) {
  struct Case {
    const char* what;
    std::string letters;
    int start, end, cur;
    std::string answer, result;
    int cur_after;
  };
  const std::vector<Case> cases = {
      {"inside the document", "abcdef", 2, 3, 5, "y", "adef", 1},
      {"from the first line", "abcdef", 1, 2, 5, "y", "cdef", 1},
      {"to the last line", "abcdef", 4, 6, 2, "y", "abc", 3},
      {"the whole document", "abc", 1, 3, 3, "y", "", 1},
      {"answered Y", "abcdef", 2, 3, 5, "Y", "abcdef", 5},
      {"answered by an extended key", "abcdef", 2, 3, 5, "<F7>", "abcdef", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockEditor t(c.letters, c.start, c.end, c.cur, 10, c.answer);
    delete_block(t.ed);
    EXPECT_TRUE(t.keys.finished());
    EXPECT_EQ(t.letters(), c.result);
    EXPECT_EQ(t.ed.view.cur_line, c.cur_after);
    const bool deleted = c.result != c.letters;
    EXPECT_EQ(t.ed.block.block_start, deleted ? 0 : c.start);
    EXPECT_EQ(t.ed.view.scr_row, deleted ? 23 : 10);
  }
}

TEST(BlockOperations, CopiedLinesCountInTheBalances) {
  BlockEditor t("xxx", 1, 2, 3, 3);
  t.ed.doc.line_table[1] = "{{";
  t.ed.doc.line_table[2] = "\\begin{a}";
  copy_block(t.ed);
  EXPECT_EQ(t.ed.doc.brace_balance, 2);
  EXPECT_EQ(t.ed.doc.env_balance, 1);
  // A move keeps every line in the document: the counters stay.
  BlockEditor m("xyz", 1, 1, 3, 3);
  m.ed.doc.line_table[1] = "{";
  move_block(m.ed);
  EXPECT_EQ(m.ed.doc.brace_balance, 0);
}

// A move trades places within the document: it needs no room beyond the
// usable lines, and the lines above the document (the reserve) stay as
// they were.
TEST(BlockOperations, MoveUsesNoWorkingRoom) {
  TestEditor t(0);
  allocate_line_store(t.ed, 10000 + 401 * 80 + 1);  // 401 lines, 101 of them usable
  ASSERT_EQ(t.ed.doc.lines_warn, 100);
  for (int i = 1; i <= 100; ++i) t.ed.doc.line_table[i] = std::to_string(i);
  for (int i = 101; i <= t.ed.doc.lines_alloc; ++i) t.ed.doc.line_table[i] = "reserve";
  t.ed.doc.line_count = 100;
  t.ed.block.block_start = 1;
  t.ed.block.block_end = 60;
  t.place(100, 23, 1);
  move_block(t.ed);
  EXPECT_EQ(t.ed.doc.line_table[1].str(), "61");
  EXPECT_EQ(t.ed.doc.line_table[40].str(), "100");
  EXPECT_EQ(t.ed.doc.line_table[41].str(), "1");
  EXPECT_EQ(t.ed.doc.line_table[100].str(), "60");
  for (int i = 101; i <= t.ed.doc.lines_alloc; ++i) ASSERT_EQ(t.ed.doc.line_table[i].str(), "reserve") << i;

  // A copy needs its room below the warning limit.
  t.ed.block.block_start = 1;
  t.ed.block.block_end = 2;
  t.keys = ScriptedKeys("<Esc>");
  copy_block(t.ed);
  EXPECT_EQ(t.ed.doc.line_count, 100);
  EXPECT_TRUE(t.keys.finished());  // the out-of-lines warning waited for Esc
}

TEST(Marking, DownAndUp) {
  BlockEditor t("abcdef", 0, -1, 2, 2);
  mark_down(t.ed);
  EXPECT_EQ(t.ed.block.block_start, 2);
  EXPECT_EQ(t.ed.block.block_end, 2);
  EXPECT_EQ(t.ed.view.cur_line, 3);
  mark_down(t.ed);
  EXPECT_EQ(t.ed.block.block_end, 3);
  EXPECT_EQ(t.ed.view.scr_row, 4);
  EXPECT_EQ(t.status(17, 31), "   2    3     6");  // block start and end, the line in the exported file
  EXPECT_EQ(t.attr(1, 4), 0x0b);                   // the line just marked, on the row above, highlighted
  EXPECT_EQ(t.attr(1, 2), 0x03);
  mark_up(t.ed);  // below the block: the block shrinks to the line alone
  EXPECT_EQ(t.ed.block.block_start, 4);
  EXPECT_EQ(t.ed.block.block_end, 4);
  EXPECT_EQ(t.ed.view.cur_line, 3);
  mark_up(t.ed);
  EXPECT_EQ(t.ed.block.block_start, 3);
  EXPECT_EQ(t.ed.block.block_end, 4);
  EXPECT_EQ(t.ed.view.cur_line, 2);
  EXPECT_EQ(t.ed.view.scr_row, 2);
}

// On the last line marking takes the line and stays there: the row keeps
// showing the current line.
TEST(Marking, DownOnTheLastLine) {
  BlockEditor t("abc", 0, -1, 3, 3);
  mark_down(t.ed);
  mark_down(t.ed);
  EXPECT_EQ(t.ed.block.block_start, 3);
  EXPECT_EQ(t.ed.block.block_end, 3);
  EXPECT_EQ(t.ed.view.cur_line, 3);
  EXPECT_EQ(t.ed.view.scr_row, 3);
  EXPECT_EQ(t.screen.cursor_row(), 4);
}

TEST(Marking, ScrollsAtTheWindowsEdges) {
  TestEditor t(40);
  t.place(30, 23, 1);
  mark_down(t.ed);
  EXPECT_EQ(t.ed.view.cur_line, 31);
  EXPECT_EQ(t.ed.view.scr_row, 23);
  EXPECT_EQ(t.text_row(22), "L30");
  t.place(10, 1, 1);
  t.ed.block.block_start = 0;
  t.ed.block.block_end = -1;
  mark_up(t.ed);
  EXPECT_EQ(t.ed.view.cur_line, 9);
  EXPECT_EQ(t.ed.view.scr_row, 1);
  EXPECT_EQ(t.text_row(1), "L9");
}

TEST(Unmark, ForgetsTheBlockTheClipLineAndTheRestoreBuffers) {
  BlockEditor t("abc", 1, 2, 3, 3);
  t.ed.clip.clip_line = 2;
  t.ed.undelete.deleted_words = "slovo ";
  t.ed.undelete.deleted_chars = "xy";
  unmark_block(t.ed);
  EXPECT_EQ(t.ed.block.block_start, 0);
  EXPECT_EQ(t.ed.block.block_end, -1);
  EXPECT_EQ(t.ed.clip.clip_line, kNoClipLine);
  EXPECT_TRUE(t.ed.undelete.deleted_words.empty());
  EXPECT_TRUE(t.ed.undelete.deleted_chars.empty());
}

TEST(StoredBlock, InsertedAfterTheCurrentLine) {
  BlockEditor from("ab{cd", 2, 3, 5, 5);
  store_block(from.ed);
  EXPECT_EQ(from.ed.block.second_file_first, from.ed.doc.lines_alloc - 1);

  // Another document; the store survives with the editor.
  BlockEditor t("xyz", 0, -1, 1, 1);
  t.ed.block.stored_block = from.ed.block.stored_block;
  t.ed.block.second_file_first = from.ed.block.second_file_first;
  insert_stored_block(t.ed);
  EXPECT_EQ(t.letters(), "xb{yz");
  EXPECT_EQ(t.ed.view.cur_line, 3);
  EXPECT_EQ(t.ed.doc.brace_balance, 1);
  insert_stored_block(t.ed);  // it stays stored
  EXPECT_EQ(t.letters(), "xb{b{yz");
}

// What the document, a block move or a viewer puts in the table's top
// lines never reaches the stored block.
TEST(StoredBlock, ApartFromTheLineTable) {
  BlockEditor t("abcd", 1, 2, 4, 4);
  store_block(t.ed);
  for (int i = t.ed.doc.lines_max + 1; i <= t.ed.doc.lines_alloc; ++i) t.ed.doc.line_table[i] = "page";
  t.ed.block.block_start = 0;
  t.ed.block.block_end = -1;
  insert_stored_block(t.ed);
  EXPECT_EQ(t.letters(), "abcdab");
}

TEST(StoredBlock, NothingWithoutAStoreOrWithoutRoom) {
  BlockEditor none("ab", 0, -1, 1, 1);
  store_block(none.ed);  // no block: nothing stored
  insert_stored_block(none.ed);
  EXPECT_EQ(none.letters(), "ab");

  BlockEditor t("abc", 1, 2, 3, 3);
  store_block(t.ed);
  t.ed.doc.line_count = t.ed.block.second_file_first - 3;  // one line short of room
  const int before = t.ed.doc.line_count;
  insert_stored_block(t.ed);
  EXPECT_EQ(t.ed.doc.line_count, before);
  t.ed.doc.line_count = t.ed.block.second_file_first - 4;
  insert_stored_block(t.ed);
  EXPECT_EQ(t.ed.doc.line_count, t.ed.block.second_file_first - 2);
}

}  // namespace
