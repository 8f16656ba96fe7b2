/*
 * Runs the line editing keys on small documents and checks the text, the cursor and the painted
 * screen together. Tables of EditCase go through run_case, which builds a fresh editor for each
 * case, so no case depends on another. Tests that need a scrolled window, several key presses or
 * the brace and environment balances build their own TypingEditor. The text window has 23 rows,
 * which is why documents of 30 lines are used wherever scrolling matters.
 */
#include "editor/editing/line_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/terminal/key_source.h"
#include "typing_editor.h"

namespace {

using Lines = std::vector<std::string>;
using Operation = void (*)(Editor&);

struct Place {
  int line, row, col;
};

// One key on a small document: where the cursor starts and what the
// document and the cursor are afterwards.
struct EditCase {
  const char* name;
  Lines before;
  Place from;
  Lines after;
  Place to;
  // Set before the key and expected unchanged after it: an operation that switches the mode for
  // its own work must put it back.
  bool replace = false;
};

// Checks one key from a known start. The cursor is compared in three places that must agree: the
// editor's view, the screen's own cursor and the column number in the status row.
void run_case(Operation op, const EditCase& c) {
  SCOPED_TRACE(c.name);
  TypingEditor t(c.before);
  t.ed.modes.replace_mode = c.replace;
  t.place(c.from.line, c.from.row, c.from.col);
  // Painted before the key, so that the row check at the end shows whether the operation repainted
  // what it changed.
  redraw_text(t.ed);
  op(t.ed);
  EXPECT_EQ(t.lines(), c.after);
  EXPECT_EQ(t.ed.view.cur_line, c.to.line);
  EXPECT_EQ(t.ed.view.scr_row, c.to.row);
  EXPECT_EQ(t.column(), c.to.col);
  EXPECT_EQ(t.screen.where_y(), c.to.row);
  EXPECT_EQ(t.ed.modes.replace_mode, c.replace);
  EXPECT_EQ(std::stoi(t.status(6, 8)), c.to.col) << "the status row's column";
  // The current line is shown on its row.
  EXPECT_EQ(t.text_row(t.ed.view.scr_row),
            t.line(t.ed.view.cur_line).substr(0, t.line(t.ed.view.cur_line).find_last_not_of(' ') + 1));
}

// Each text carries its original line number, so after scrolling or inserting a row's text tells
// which line it came from.
Lines numbered(int n) {
  Lines lines;
  for (int i = 1; i <= n; ++i) lines.push_back("L" + std::to_string(i));
  return lines;
}

TEST(LineEditing, Enter) {
  // In column 1 the new line goes above the text, elsewhere below it. Replace mode indents the new
  // line like the old one and puts the cursor after the indentation: two blanks give column 3, and
  // the limit of 28 gives column 29.
  const EditCase cases[] = {
      {"column 1 of a line: an empty line above it", {"abc", "def"}, {1, 1, 1}, {"", "abc", "def"}, {1, 1, 1}},
      {"column 1 of an empty line walks down", {"", "x"}, {1, 1, 1}, {"", "", "x"}, {2, 2, 1}},
      {"mid-line in insert mode: an empty line below", {"  abcd", "x"}, {1, 1, 4}, {"  abcd", "", "x"}, {2, 2, 1}},
      {"mid-line in replace mode keeps the indentation",
       {"  abcd", "x"},
       {1, 1, 4},
       {"  abcd", "  ", "x"},
       {2, 2, 3},
       true},
      {"beyond the end also opens below", {"ab"}, {1, 5, 9}, {"ab", ""}, {2, 6, 1}},
      {"replace mode indents at most 28",
       {std::string(40, ' ') + "x"},
       {1, 1, 42},
       {std::string(40, ' ') + "x", std::string(28, ' ')},
       {2, 2, 29},
       true},
  };
  for (const EditCase& c : cases) run_case(open_line_below, c);
}

TEST(LineEditing, EnterOnTheBottomRowScrollsTheWindow) {
  TypingEditor t(numbered(30));
  t.place(23, 23, 2);
  open_line_below(t.ed);
  EXPECT_EQ(t.ed.view.cur_line, 24);
  EXPECT_EQ(t.ed.view.scr_row, 23);
  EXPECT_EQ(t.text_row(1), "L2");
  EXPECT_EQ(t.text_row(22), "L23");
  EXPECT_EQ(t.text_row(23), "");
  EXPECT_EQ(t.line(25), "L24");
  EXPECT_EQ(t.column(), 1);
  // The line number takes five columns, the cursor column three and the line count five, all
  // right-aligned.
  EXPECT_EQ(t.status(1, 13), "   24  1   31");
}

TEST(LineEditing, EnterRepaintsFromTheNewRowDown) {
  TypingEditor t({"one", "two", "three"});
  t.place(1, 1, 3);
  redraw_text(t.ed);
  open_line_below(t.ed);
  EXPECT_EQ(t.text_row(1), "one");
  EXPECT_EQ(t.text_row(2), "");
  EXPECT_EQ(t.text_row(3), "two");
  EXPECT_EQ(t.text_row(4), "three");
  EXPECT_EQ(t.status(1, 13), "    2  1    4");
}

TEST(LineEditing, SplitLineAtTheCursor) {
  // Unlike Enter, the split leaves the cursor on its line, row and column, even where the text
  // after it has moved down.
  const EditCase cases[] = {
      {"column 4 of six letters", {"abcdef", "x"}, {1, 1, 4}, {"abc", "def", "x"}, {1, 1, 4}},
      {"column 1 moves all of it down", {"abc"}, {1, 1, 1}, {"", "abc"}, {1, 1, 1}},
      {"beyond the end opens an empty line", {"abc"}, {1, 3, 7}, {"abc", ""}, {1, 3, 7}},
  };
  for (const EditCase& c : cases) run_case(split_line, c);
}

TEST(LineEditing, JoinNextLine) {
  const std::string seventy = std::string(34, 'a') + " " + std::string(35, 'b');
  const std::string twenty = "   cccccccc dddddddd";
  // Three lines follow each pair, because a line that is third from the end is not joined at all,
  // as the last case shows.
  const Lines tail{"t1", "t2", "t3"};
  auto doc = [&](Lines head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // After a join the cursor stands just past the end of the joined text: "abc def" has 7
  // characters, giving column 8. In the long case 70 + 1 + 17 characters make 88, too many for a
  // line, so the text breaks after the blank at column 71. The rest gets its three blanks of
  // indentation back, and the cursor ends behind its 20 characters, in column 21.
  const EditCase cases[] = {
      // In a document shorter than the window its bottom row is always
      // past the end, so the current line goes one row down each time.
      {"two words, one blank between", doc({"abc", "   def"}), {1, 1, 2}, doc({"abc def"}), {1, 2, 8}},
      {"a blank already at the end is kept", doc({"abc ", "def"}), {1, 1, 1}, doc({"abc def"}), {1, 2, 8}},
      {"too long: broken at the last blank, the indentation kept",
       doc({seventy, twenty}),
       {1, 1, 5},
       doc({seventy + " ", "   cccccccc dddddddd"}),
       {2, 2, 21}},
      {"an empty current line: only down one", doc({"", "x"}), {1, 1, 1}, doc({"", "x"}), {2, 2, 1}},
      {"an empty next line: down two", doc({"x", ""}), {1, 1, 1}, doc({"x", ""}), {3, 3, 1}},
      {"a line of 79: only down one",
       doc({std::string(79, 'y'), "x"}),
       {1, 1, 1},
       doc({std::string(79, 'y'), "x"}),
       {2, 2, 1}},
      {"the third line from the end is not joined", {"a", "b", "c"}, {1, 1, 1}, {"a", "b", "c"}, {1, 1, 1}},
  };
  for (const EditCase& c : cases) run_case(join_next_line, c);
}

TEST(LineEditing, JoinKeepsTheBottomRowOnTheDocument) {
  TypingEditor t(numbered(30));
  t.place(30 - 22, 1, 1);  // the window shows lines 8 to 30
  t.ed.doc.line_table[8] = "x";
  join_next_line(t.ed);
  EXPECT_EQ(t.line(8), "x L9");
  EXPECT_EQ(t.ed.doc.line_count, 29);
  EXPECT_EQ(t.ed.view.scr_row, 2);  // the window now starts at line 7
  EXPECT_EQ(t.text_row(1), "L7");
  EXPECT_EQ(t.text_row(23), "L30");
}

// The result is the column of the last blank before column 80. In the second text the blanks are
// at 79 and 81, so 79 is taken; in the third the only blank is at 80, and 1 means no place to
// break.
TEST(LineEditing, JoinBreakPosition) {
  EXPECT_EQ(join_break(std::string(70, 'a') + " " + std::string(20, 'b')), 71);
  EXPECT_EQ(join_break(std::string(78, 'a') + " b " + "c"), 79);
  EXPECT_EQ(join_break(std::string(79, 'a') + " b"), 1);
}

TEST(LineEditing, RepeatLineCountsTheCopy) {
  TypingEditor t({"\\begin{x}", "end"});
  t.place(1, 1, 4);
  repeat_line(t.ed);
  EXPECT_EQ(t.lines(), (Lines{"\\begin{x}", "\\begin{x}", "end"}));
  EXPECT_EQ(t.ed.view.cur_line, 2);
  EXPECT_EQ(t.ed.view.scr_row, 2);
  EXPECT_EQ(t.column(), 4);
  // The document now holds two \begin lines, but only the copy made by the key is added to the
  // balance.
  EXPECT_EQ(t.ed.doc.env_balance, 1);
  EXPECT_EQ(t.ed.doc.brace_balance, 0);
  EXPECT_EQ(t.text_row(2), "\\begin{x}");
  EXPECT_EQ(t.text_row(3), "end");
  EXPECT_EQ(t.status(1, 13), "    2  4    3");
}

TEST(LineEditing, RepeatLineOnTheBottomRowScrolls) {
  TypingEditor t(numbered(30));
  t.place(23, 23, 2);
  repeat_line(t.ed);
  EXPECT_EQ(t.ed.view.cur_line, 24);
  EXPECT_EQ(t.ed.view.scr_row, 23);
  EXPECT_EQ(t.text_row(22), "L23");
  EXPECT_EQ(t.text_row(23), "L23");
  EXPECT_EQ(t.column(), 2);
}

TEST(LineEditing, DeleteToLineEnd) {
  const EditCase cases[] = {
      {"from column 3", {"abcdef"}, {1, 1, 3}, {"ab"}, {1, 1, 3}},
      {"from column 1", {"abcdef"}, {1, 1, 1}, {""}, {1, 1, 1}},
      {"beyond the end nothing", {"abc"}, {1, 1, 4}, {"abc"}, {1, 1, 4}},
  };
  for (const EditCase& c : cases) run_case(delete_to_line_end, c);

  TypingEditor t({"a{b}{c"});
  t.place(1, 1, 5);
  redraw_text(t.ed);
  // Set by hand to fit the text, which has one brace left open. Deleting from column 5 removes
  // "{c", and with it the open brace.
  t.ed.doc.brace_balance = 1;
  delete_to_line_end(t.ed);
  EXPECT_EQ(t.ed.doc.brace_balance, 0);
  EXPECT_EQ(t.text_row(1), "a{b}");
}

TEST(LineEditing, CommentOutAndInARunOfLines) {
  TypingEditor t({"a", "%b", "c", "d"});
  // The "%" has to be inserted even in replace mode; typed over the text it would destroy the "a".
  t.ed.modes.replace_mode = true;
  t.place(1, 1, 3);
  // The second press finds "%b" already commented, adds no second "%" and only goes down.
  for (int i = 0; i < 3; ++i) comment_out_line(t.ed);
  EXPECT_EQ(t.lines(), (Lines{"%a", "%b", "%c", "d"}));
  EXPECT_EQ(t.ed.view.cur_line, 4);
  EXPECT_EQ(t.ed.view.scr_row, 4);
  EXPECT_TRUE(t.ed.modes.replace_mode);
  EXPECT_EQ(t.text_row(1), "%a");
  EXPECT_EQ(t.text_row(3), "%c");

  t.place(1, 1, 1);
  // The fourth press meets "d", which has no "%" to lose, and stays because no line follows.
  for (int i = 0; i < 4; ++i) uncomment_line(t.ed);
  EXPECT_EQ(t.lines(), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(t.ed.view.cur_line, 4);  // the last line: no further down
  EXPECT_EQ(t.ed.view.scr_row, 4);
  EXPECT_EQ(t.text_row(1), "a");
  EXPECT_EQ(t.text_row(2), "b");
  EXPECT_TRUE(t.ed.modes.replace_mode);
}

TEST(LineEditing, CommentingOutAFullLineCommentsOutItsCarriedPartToo) {
  // 79 and 80 characters: with the "%" the line breaks at its last blank
  // before column 80, and the rest is a comment on a line of its own rather
  // than live text flowing into the next line.
  const std::string words = "slovo " + std::string(66, 'x') + " koniec";  // 79
  for (const std::string& full : {words, words + "."}) {
    SCOPED_TRACE(full.size());
    TypingEditor t({full, "dalsi riadok", "posledny"});
    t.place(1, 1, 1);
    comment_out_line(t.ed);
    // The blank before "koniec" has index 72, so substr(73) is the carried word, with the full
    // stop in the longer text. The blank itself stays at the end of the first line.
    EXPECT_EQ(t.lines(),
              (Lines{"%slovo " + std::string(66, 'x') + " ", "%" + full.substr(73), "dalsi riadok", "posledny"}));
    EXPECT_EQ(t.ed.view.cur_line, 2);  // gone down onto the carried part
    EXPECT_EQ(t.text_row(2), "%" + full.substr(73));
    EXPECT_TRUE(t.ed.doc.modified);
    comment_out_line(t.ed);  // a commented line: only down
    EXPECT_EQ(t.ed.view.cur_line, 3);
    EXPECT_EQ(t.line(3), "dalsi riadok");
  }
}

TEST(LineEditing, CommentOnTheBottomRowScrolls) {
  TypingEditor t(numbered(30));
  t.place(23, 23, 1);
  comment_out_line(t.ed);
  EXPECT_EQ(t.line(23), "%L23");
  EXPECT_EQ(t.ed.view.cur_line, 24);
  EXPECT_EQ(t.ed.view.scr_row, 23);
  EXPECT_EQ(t.text_row(22), "%L23");
  EXPECT_EQ(t.text_row(23), "L24");

  t.place(23, 23, 1);
  uncomment_line(t.ed);
  EXPECT_EQ(t.line(23), "L23");
  EXPECT_EQ(t.text_row(22), "L23");
  EXPECT_EQ(t.text_row(23), "L24");
}

TEST(LineEditing, TabTypesAColumnSeparator) {
  TypingEditor t({"a"});
  t.place(1, 1, 2);
  type_column_separator(t.ed);
  EXPECT_EQ(t.line(1), "a& ");
  EXPECT_EQ(t.column(), 4);
}

TEST(LineEditing, CaseOfTheWordsFirstLetter) {
  struct Case {
    const char* line;
    int col;
    const char* after;
    int col_after;
  };
  // The word is looked for backwards from the cursor, passing a blank right before it, and "\" is
  // skipped so that the letter after it changes. A cursor far beyond the end, as in column 30,
  // comes back to just past the text, column 12.
  const Case cases[] = {
      {"hello world", 12, "hello World", 12},
      {"hello world", 9, "hello World", 9},
      {"hello World", 30, "hello world", 12},
      {"word ", 6, "Word ", 6},
      {"(abc", 5, "(Abc", 5},
      {"a-b", 4, "a-B", 4},
      {"x=\\alpha", 9, "x=\\Alpha", 9},
      {"ab(", 4, "ab(", 4},  // the word after "(" is empty
      {"{čo", 4, "{Čo", 4},
      {" ", 2, " ", 2},
      {"", 1, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " at " + std::to_string(c.col));
    TypingEditor t({c.line});
    t.place(1, 1, c.col);
    redraw_text(t.ed);
    toggle_word_case(t.ed);
    EXPECT_EQ(t.line(1), c.after);
    EXPECT_EQ(t.column(), c.col_after);
    // A key that finds no letter to change must not mark the document as modified.
    EXPECT_EQ(t.ed.doc.modified, std::string(c.line) != c.after);
    const std::string after = c.after;
    EXPECT_EQ(t.text_row(1), after.substr(0, after.find_last_not_of(' ') + 1));
  }
}

TEST(LineEditing, CaseWordStart) {
  EXPECT_EQ(case_word_start("abc def", 8), 5);
  EXPECT_EQ(case_word_start("abc def", 5), 1);  // the blank right before the cursor is passed
  EXPECT_EQ(case_word_start("abc", 1), 1);
  EXPECT_EQ(case_word_start("a+b/c", 6), 5);
  // With "(" right before the cursor the start is the cursor's own column, so the word is empty;
  // this is why "ab(" stays unchanged above.
  EXPECT_EQ(case_word_start("(x", 2), 2);
}

}  // namespace
