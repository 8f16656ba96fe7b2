/*
 * Checks that deleted characters, words and lines are collected, counted and put back correctly. A
 * test loads lines into an editor, sets line, row and column with place, runs the commands, then
 * compares the text, the brace and environment balances, the undelete buffers and often the
 * screen. The newest deletion goes to the front of its buffer and is the first to come back,
 * except that consecutive Dels extend one run in reading order. Characters and words are taken
 * from their buffer and then placed as text by a second call, while a line is restored in one
 * step. Tests that compare untouched screen rows call redraw_text first, because placing the
 * cursor is not relied on to paint them.
 */
#include "editor/editing/undelete.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/terminal/key_source.h"
#include "common/terminal/presenter.h"
#include "editor/editing/place_text.h"
#include "typing_editor.h"

namespace {

using Lines = std::vector<std::string>;

Lines numbered(int n) {
  Lines lines;
  for (int i = 1; i <= n; ++i) lines.push_back("L" + std::to_string(i));
  return lines;
}

// Ctrl+U and Alt+S put the text they take back in as typed text.
void type_back(Editor& ed, const std::string& text) {
  // The take functions return an empty string when their buffer has nothing left, and then the
  // document must not be touched.
  if (!text.empty()) place_text(ed, text);
}

void repeat(void (*op)(Editor&), Editor& ed, int times) {
  for (int i = 0; i < times; ++i) op(ed);
}

TEST(Undelete, BackspaceOverBeginAndCtrlUBack) {
  TypingEditor t({"x\\begin{"});
  t.place(1, 1, 9);
  repeat(delete_char_before, t.ed, 6);  // "{nigeb"
  // Loading the lines does not count their braces, so the balances start at 0 and a removed "{"
  // shows as -1.
  EXPECT_EQ(t.ed.doc.brace_balance, -1);
  EXPECT_EQ(t.ed.doc.env_balance, 0);
  delete_char_before(t.ed);  // the backslash completes the command in the buffer
  EXPECT_EQ(t.ed.doc.env_balance, -1);
  EXPECT_EQ(t.ed.undelete.deleted_chars, "\\begin{");
  EXPECT_EQ(t.line(1), "x");
  EXPECT_EQ(t.text_row(1), "x");
  EXPECT_EQ(t.column(), 2);
  EXPECT_EQ(t.status(1, 8), "    1  2");

  type_back(t.ed, take_restored_char(t.ed));  // "\begin{" at the front counts back in
  EXPECT_EQ(t.ed.doc.env_balance, 0);
  // One character came back above and these six complete the seven of "\begin{". The environment
  // was counted with the backslash, while the brace counts only when "{" itself goes in.
  for (int i = 0; i < 6; ++i) type_back(t.ed, take_restored_char(t.ed));
  EXPECT_EQ(t.line(1), "x\\begin{");
  EXPECT_EQ(t.ed.doc.env_balance, 0);
  EXPECT_EQ(t.ed.doc.brace_balance, 0);
  EXPECT_TRUE(t.ed.undelete.deleted_chars.empty());
  EXPECT_EQ(t.column(), 9);
  type_back(t.ed, take_restored_char(t.ed));  // an empty buffer restores nothing
  EXPECT_EQ(t.line(1), "x\\begin{");
}

TEST(Undelete, BackspaceAtTheEdges) {
  TypingEditor t({"ab"});
  t.place(1, 1, 1);
  delete_char_before(t.ed);
  EXPECT_EQ(t.line(1), "ab");
  EXPECT_FALSE(t.ed.doc.modified);

  t.place(1, 1, 6);  // beyond the end: only the cursor moves
  delete_char_before(t.ed);
  EXPECT_EQ(t.line(1), "ab");
  EXPECT_EQ(t.column(), 5);
  EXPECT_TRUE(t.ed.undelete.deleted_chars.empty());
}

// The cursor stands on the "b" in column 80, so the "a" in column 79 goes. It enters at the front
// and pushes the last "z" out. Positions in the buffer count from 1.
TEST(Undelete, BackspaceKeepsEightyCharacters) {
  TypingEditor t({std::string(79, 'a') + "b"});
  t.ed.undelete.deleted_chars = std::string(80, 'z');
  t.place(1, 1, 80);
  delete_char_before(t.ed);
  EXPECT_EQ(t.ed.undelete.deleted_chars.size(), 80u);
  EXPECT_EQ(t.ed.undelete.deleted_chars.at(1), 'a');
}

// Five Dels in column 2 take b, c, d, e and f, each added behind the one before. Adding each at
// the front would give "fedcb".
TEST(Undelete, DelRunsCollectInReadingOrder) {
  TypingEditor t({"abcdefgh", "xyz"});
  t.place(1, 1, 2);
  redraw_text(t.ed);
  repeat(delete_char_at, t.ed, 5);
  EXPECT_EQ(t.line(1), "agh");
  EXPECT_EQ(t.ed.undelete.deleted_chars, "bcdef");
  EXPECT_EQ(t.text_row(1), "agh");
  EXPECT_EQ(t.column(), 2);

  t.place(2, 2, 2);  // elsewhere: a new run at the front
  delete_char_at(t.ed);
  EXPECT_EQ(t.ed.undelete.deleted_chars, "ybcdef");
  delete_char_at(t.ed);
  EXPECT_EQ(t.ed.undelete.deleted_chars, "yzbcdef");

  type_back(t.ed, take_restored_char(t.ed));
  EXPECT_EQ(t.line(2), "xy");
  EXPECT_EQ(t.ed.undelete.deleted_chars, "zbcdef");
}

// The cursor has not moved, but a different line count is enough to end the run. The "b" therefore
// goes in front of the "a"; a continued run would read "ab".
TEST(Undelete, DelAfterAMoveAwayAndBackStartsANewRun) {
  TypingEditor t({"abcd"});
  t.place(1, 1, 1);
  delete_char_at(t.ed);
  t.ed.doc.line_count = 2;  // the document changed in between
  delete_char_at(t.ed);
  EXPECT_EQ(t.ed.undelete.deleted_chars, "ba");
}

// Column 3 is just behind "ab". Del there does not join the next line, and it leaves no trace in
// the buffer.
TEST(Undelete, DelBeyondTheEndDoesNothing) {
  TypingEditor t({"ab"});
  t.place(1, 1, 3);
  delete_char_at(t.ed);
  EXPECT_EQ(t.line(1), "ab");
  EXPECT_FALSE(t.ed.doc.modified);
  EXPECT_TRUE(t.ed.undelete.deleted_chars.empty());
}

// The command is counted once its last character has gone. Removing \end raises the environment
// balance and removing \begin lowers it, so the two cancel. The braces go to -1 at the first "{",
// to 0 at "}" and to -1 again at the second "{". The run grows in front of "old", which was there
// before.
TEST(Undelete, DelCountsACompletedCommandAndBraces) {
  TypingEditor t({"\\end{x}\\begin{y}"});
  t.ed.undelete.deleted_chars = "old";
  t.place(1, 1, 1);
  repeat(delete_char_at, t.ed, 5);
  EXPECT_EQ(t.ed.doc.env_balance, 1);
  EXPECT_EQ(t.ed.doc.brace_balance, -1);
  repeat(delete_char_at, t.ed, 2);  // "x}"
  EXPECT_EQ(t.ed.doc.brace_balance, 0);
  repeat(delete_char_at, t.ed, 7);
  EXPECT_EQ(t.ed.doc.env_balance, 0);
  EXPECT_EQ(t.ed.doc.brace_balance, -1);
  EXPECT_EQ(t.ed.undelete.deleted_chars, "\\end{x}\\begin{old");
}

// The second argument is the length of the current run, and the character goes in right behind it:
// 0 starts a new run at the front, 2 puts "c" after "ab". A buffer of 79 stays at 79 by losing its
// last character.
TEST(Undelete, DelRunBuffer) {
  EXPECT_EQ(add_to_del_run("xyz", 0, 'a'), "axyz");
  EXPECT_EQ(add_to_del_run("abxyz", 2, 'c'), "abcxyz");
  EXPECT_EQ(add_to_del_run(std::string(79, 'x'), 0, 'a'), "a" + std::string(78, 'x'));
}

// The removed text reaches from the start of the word, with its blank or backslash, through the
// cursor's column or the line's last character. In "one two" with the cursor on column 6, columns
// 4 to 6 go and the final "o" stays.
TEST(Undelete, DeleteWord) {
  struct Case {
    const char* name;
    const char* line;
    int col;
    const char* after;
    int col_after;
    const char* removed;
  };
  const Case cases[] = {
      {"a command with its backslash", "x=\\alpha", 9, "x=", 3, "\\alpha"},
      {"the second of two words with its blank", "one two", 8, "one", 4, " two"},
      {"from a blank after the word", "one two ", 9, "one ", 4, " two"},
      {"inside a word, the character under the cursor too", "one two", 6, "oneo", 4, " tw"},
      {"the first word of the line", "one", 4, "", 1, "one"},
      {"a one-letter line beyond its end", "x", 5, "", 1, "x"},
      {"column 1: nothing", "one", 1, "one", 1, ""},
      {"off a blank onto column 1: only the cursor moves", "a ", 3, "a ", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypingEditor t({c.line});
    t.place(1, 1, c.col);
    redraw_text(t.ed);
    delete_word(t.ed);
    EXPECT_EQ(t.line(1), c.after);
    EXPECT_EQ(t.column(), c.col_after);
    EXPECT_EQ(std::stoi(t.status(6, 8)), c.col_after) << "the status row's column";
    EXPECT_EQ(t.ed.undelete.deleted_words, c.removed);
    if (*c.removed) {
      const std::string after = c.after;
      // The row text comes without trailing blanks, so the expected text is cut the same way: "one
      // " becomes "one". For an empty line the search finds nothing, and npos plus 1 wraps to 0,
      // giving an empty string.
      EXPECT_EQ(t.text_row(1), after.substr(0, after.find_last_not_of(' ') + 1));
    }
  }
}

// The first deletion takes "\three" and the second " two", which goes in front. The cursor is then
// on the blank in column 4, so both restored words go in before that blank and it ends up last:
// "one two ", then "one two\three ".
TEST(Undelete, DeletedWordsComeBackMostRecentFirst) {
  TypingEditor t({"one two \\three"});
  t.place(1, 1, 15);
  repeat(delete_word, t.ed, 2);  // the second starts from the blank left behind
  EXPECT_EQ(t.line(1), "one ");
  EXPECT_EQ(t.ed.undelete.deleted_words, " two\\three");
  type_back(t.ed, take_restored_word(t.ed));
  EXPECT_EQ(t.line(1), "one two ");
  type_back(t.ed, take_restored_word(t.ed));
  EXPECT_EQ(t.line(1), "one two\\three ");
  EXPECT_TRUE(t.ed.undelete.deleted_words.empty());
  EXPECT_EQ(t.column(), 14);
}

// The braces of "{x}" cancel, so only the environment balance changes.
TEST(Undelete, DeleteWordCountsWhatItRemoves) {
  TypingEditor t({"a \\begin{x}"});
  t.place(1, 1, 12);
  delete_word(t.ed);  // "\begin{x}" from its backslash
  EXPECT_EQ(t.line(1), "a ");
  EXPECT_EQ(t.ed.doc.env_balance, -1);
  EXPECT_EQ(t.ed.doc.brace_balance, 0);
}

// The limit is 33 characters, counting the blank before the word: 34 are refused and 33 go. A
// refusal still moves the cursor one column left, from 36 to 35, and must bring it back to the
// text row after the message is written.
TEST(Undelete, DeleteWordRefusesALongWord) {
  const std::string long_word = "x " + std::string(33, 'w');  // with its blank, 34
  TypingEditor t({long_word});
  t.place(1, 1, 36);
  redraw_text(t.ed);
  delete_word(t.ed);
  EXPECT_EQ(t.line(1), long_word);
  EXPECT_TRUE(t.ed.undelete.deleted_words.empty());
  EXPECT_EQ(t.status(1, 26), std::string(kWordTooLong));
  EXPECT_EQ(t.attr(1, 25), 0x02);  // green on black
  EXPECT_EQ(t.column(), 35);
  EXPECT_EQ(t.screen.where_y(), 1);

  TypingEditor fits({"x " + std::string(32, 'w')});
  fits.place(1, 1, 35);
  delete_word(fits.ed);
  EXPECT_EQ(fits.line(1), "x");
}

// The 31 removed characters go in front of the 120 old ones, and the total of 151 is cut to 128 at
// the end, so the newest word stays whole.
TEST(Undelete, DeletedWordsKeep128Characters) {
  TypingEditor t({"x " + std::string(30, 'w')});
  t.ed.undelete.deleted_words = std::string(120, 'z');
  t.place(1, 1, 33);
  delete_word(t.ed);
  EXPECT_EQ(t.ed.undelete.deleted_words.size(), 128u);
  EXPECT_EQ(t.ed.undelete.deleted_words.view().substr(0, 31), " " + std::string(30, 'w'));
}

// A word to restore ends before the next blank or backslash after its first character. Its own
// leading blank or backslash belongs to it, and of two blanks in a row the first comes back alone.
TEST(Undelete, RestoredWordLength) {
  EXPECT_EQ(restored_word_length(" two three"), 4u);
  EXPECT_EQ(restored_word_length("\\alpha\\beta"), 6u);
  EXPECT_EQ(restored_word_length("word"), 4u);
  EXPECT_EQ(restored_word_length("  x"), 1u);
}

// Takes the column of the word's last character and gives the column where the deletion begins,
// both counted from 1.
TEST(Undelete, DeletedWordStart) {
  EXPECT_EQ(deleted_word_start("x=\\alpha", 8), 3);
  EXPECT_EQ(deleted_word_start("one two", 7), 4);
  EXPECT_EQ(deleted_word_start("one", 3), 1);
  EXPECT_EQ(deleted_word_start("a \\b", 4), 3);  // the backslash stops before the blank
}

TEST(Undelete, TwentyFirstDeletedLineDropsTheFirst) {
  TypingEditor t(numbered(30));
  t.place(1, 1, 1);
  repeat(delete_line, t.ed, 21);
  EXPECT_EQ(t.ed.doc.line_count, 9);
  EXPECT_EQ(t.line(1), "L22");
  EXPECT_EQ(t.ed.undelete.deleted_lines[1], "L21");
  EXPECT_EQ(t.ed.undelete.deleted_lines[20], "L2");
  EXPECT_EQ(t.ed.undelete.last_deleted_line, "L21");

  // Each line goes in above the one restored before it, so taking the newest first rebuilds the
  // original order from L21 up to L2.
  repeat(restore_line, t.ed, 20);
  EXPECT_EQ(t.lines(), [] {
    Lines l = numbered(30);
    l.erase(l.begin());
    return l;
  }());
  restore_line(t.ed);  // the stack is empty now
  EXPECT_EQ(t.ed.doc.line_count, 29);
}

// Deleting "a{" takes its brace out of the count and restoring puts it back. The line goes in at
// the cursor's line and pushes "c" down, and the cursor moves to column 1.
TEST(Undelete, RestoreLineTakesTheCurrentLinesPlace) {
  TypingEditor t({"a{", "b", "c"});
  t.place(1, 1, 2);
  delete_line(t.ed);
  EXPECT_EQ(t.ed.doc.brace_balance, -1);
  t.place(2, 2, 2);
  restore_line(t.ed);
  EXPECT_EQ(t.lines(), (Lines{"b", "a{", "c"}));
  EXPECT_EQ(t.ed.view.cur_line, 2);
  EXPECT_EQ(t.column(), 1);
  EXPECT_EQ(t.ed.doc.brace_balance, 0);
  EXPECT_TRUE(t.ed.undelete.last_deleted_line.empty());
  EXPECT_EQ(t.text_row(2), "a{");
  EXPECT_EQ(t.text_row(3), "c");
}

TEST(Undelete, RestoreLineRefusesAFullDocument) {
  TypingEditor t({"a", "b"});
  t.place(1, 1, 1);
  delete_line(t.ed);
  // One line is left and the limit is now one, so a restored line would exceed it.
  t.ed.doc.lines_max = 1;
  restore_line(t.ed);
  EXPECT_EQ(t.lines(), (Lines{"b"}));
}

// The text area has 23 rows. Restoring on the last one scrolls the text up, so that the line after
// the restored one stays in view.
TEST(Undelete, RestoreLineOnTheBottomRowMovesUpARow) {
  TypingEditor t(numbered(30));
  t.place(23, 23, 4);
  delete_line(t.ed);
  restore_line(t.ed);
  EXPECT_EQ(t.line(23), "L23");
  EXPECT_EQ(t.ed.view.scr_row, 22);
  EXPECT_EQ(t.text_row(22), "L23");
  EXPECT_EQ(t.text_row(23), "L24");
}

// Both block ends are inclusive. A line deleted above the block moves both ends up, one inside it
// moves only the end, and a block that loses its sole line becomes 0 and -1, which stands for no
// block.
TEST(Undelete, DeleteLineAdjustsTheBlock) {
  struct Case {
    const char* name;
    int block_start, block_end, line;
    int start_after, end_after;
  };
  const Case cases[] = {
      {"above the block: it moves up", 4, 6, 2, 3, 5},
      {"its first line: shorter", 4, 6, 4, 4, 5},
      {"its last line: shorter", 4, 6, 6, 4, 5},
      {"below the block: as it was", 4, 6, 7, 4, 6},
      {"a one-line block goes", 4, 4, 4, 0, -1},
      {"the last line of the document, inside the block", 8, 10, 10, 8, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypingEditor t(numbered(10));
    t.ed.block.block_start = c.block_start;
    t.ed.block.block_end = c.block_end;
    t.place(c.line, c.line, 1);
    delete_line(t.ed);
    EXPECT_EQ(t.ed.block.block_start, c.start_after);
    EXPECT_EQ(t.ed.block.block_end, c.end_after);
    EXPECT_EQ(t.ed.doc.line_count, 9);
  }
}

TEST(Undelete, DeleteLineMovesTheRememberedPlaces) {
  TypingEditor t(numbered(10));
  // A place on the deleted line steps back to the line before it, 5 to 4. A place further down
  // follows its text, 7 to 6.
  t.ed.view.jump_line = 5;
  t.ed.view.edit_line = 7;
  t.place(5, 5, 1);
  delete_line(t.ed);
  EXPECT_EQ(t.ed.view.jump_line, 4);
  EXPECT_EQ(t.ed.view.edit_line, 6);

  t.ed.view.jump_line = 1;
  t.place(1, 1, 1);
  delete_line(t.ed);
  EXPECT_EQ(t.ed.view.jump_line, 1);  // there is no line before line 1
}

// A document keeps at least one line, so deleting the only one empties it. The block goes, and a
// jump line of 0 is raised to 1.
TEST(Undelete, DeleteTheOnlyLine) {
  TypingEditor t({"\\end{x}"});
  t.ed.block.block_start = t.ed.block.block_end = 1;
  t.ed.view.jump_line = 0;
  t.place(1, 4, 5);
  delete_line(t.ed);
  EXPECT_EQ(t.lines(), (Lines{""}));
  EXPECT_EQ(t.ed.block.block_start, 0);
  EXPECT_EQ(t.ed.block.block_end, -1);
  EXPECT_EQ(t.ed.doc.env_balance, 1);
  EXPECT_EQ(t.ed.view.jump_line, 1);
  EXPECT_EQ(t.ed.undelete.last_deleted_line, "\\end{x}");
  EXPECT_EQ(t.column(), 1);

  // Clearing the flag lets the second call show that it changes nothing. The remembered line must
  // also survive, not be replaced by the empty one.
  t.ed.doc.modified = false;
  delete_line(t.ed);  // one empty line is left alone
  EXPECT_FALSE(t.ed.doc.modified);
  EXPECT_EQ(t.ed.undelete.last_deleted_line, "\\end{x}");
}

TEST(Undelete, DeleteLineRepaint) {
  struct Case {
    const char* name;
    int lines, line, row;
    int row_after;
    const char* top;     // text row 1 afterwards
    const char* bottom;  // text row 23 afterwards
  };
  const Case cases[] = {
      {"inside a long document: rows below move up", 50, 10, 10, 10, "L1", "L24"},
      {"near the end: the rows above move down", 30, 20, 13, 14, "L7", "L30"},
      {"a short document slides down", 5, 3, 3, 4, "", ""},
      {"bottom row, not the last line", 30, 23, 23, 23, "L1", "L24"},
      {"bottom row, the last line", 30, 30, 23, 23, "L7", "L29"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypingEditor t(numbered(c.lines));
    t.place(c.line, c.row, 3);
    redraw_text(t.ed);
    delete_line(t.ed);
    EXPECT_EQ(t.ed.view.scr_row, c.row_after);
    EXPECT_EQ(t.text_row(1), c.top);
    EXPECT_EQ(t.text_row(23), c.bottom);
    // Whichever way the rows moved, the cursor's row must show the current line.
    EXPECT_EQ(t.text_row(t.ed.view.scr_row), t.line(t.ed.view.cur_line));
  }
}

// Deleting a character rewrites its own row and the status row only, and
// the terminal gets just the cells that changed there.
TEST(Undelete, ACharacterDeletionSendsOnlyItsRowAndTheStatusRow) {
  const std::pair<const char*, void (*)(Editor&)> keys[] = {{"Del", delete_char_at}, {"Backspace", delete_char_before}};
  for (const auto& [name, op] : keys) {
    SCOPED_TRACE(name);
    TypingEditor t({"first line", "alpha beta gamma delta", "third line"});
    // Column 7 is the "b" of "beta". Del takes it and shifts 16 cells; Backspace takes the blank
    // before it and shifts 17, which sets the upper bound below.
    t.place(2, 2, 7);
    redraw_text(t.ed);
    Presenter presenter;
    // The first call brings the presenter level with the screen, so the bytes of the second stand
    // for the deletion alone. The copy of the screen is taken at the same moment for the cell
    // comparison.
    presenter.present(t.screen);
    const Screen before = t.screen;

    op(t.ed);
    const std::string bytes = presenter.present(t.screen);
    int changed = 0;
    for (int row = 1; row <= Screen::kRows; ++row)
      for (int col = 1; col <= Screen::kCols; ++col)
        if (!(t.screen.cell(col, row) == before.cell(col, row))) {
          // Text row 2 is screen row 3, and row 25 is the status row.
          EXPECT_TRUE(row == 3 || row == 25) << "row " << row << " col " << col;
          ++changed;
        }
    // The rest of the line shifts left by one (17 cells) and the cursor
    // column on the status row may change.
    EXPECT_GT(changed, 0);
    EXPECT_LE(changed, 17 + 1);
    EXPECT_LE(bytes.size(), size_t(changed * 3 + 2 * 20 + 8)) << bytes;
  }
}

}  // namespace
