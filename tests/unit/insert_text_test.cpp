/*
 * Types into a small TeX document and checks both the stored lines and the screen that shows them.
 * A test fills a TexTypingEditor, puts the cursor down with place(line, window row, column), sends
 * characters with type() or a longer string with insert_text, then reads back lines, cursor,
 * counters and cells. Modes, block and counters in t.ed are set by hand before typing. Many cases
 * turn on the line width: text that reaches column 80 makes the line break.
 */
#include "editor/tex/insert_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/terminal/presenter.h"
#include "editor/core/line_store.h"
#include "tex_typing_editor.h"

namespace {

using Lines = std::vector<std::string>;

std::string repeat(std::string_view piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

TEST(InsertText, TypingInTheMiddleOfALineRewritesItAndTheStatusRow) {
  TexTypingEditor t({"abcdef", "next"});
  t.place(1, 1, 4);
  t.type("X");
  EXPECT_EQ(t.line(1), "abcXdef");
  EXPECT_EQ(t.text_row(1), "abcXdef");
  EXPECT_EQ(t.column(), 5);
  EXPECT_EQ(t.status(1, 13), "    1  5    2");
  EXPECT_TRUE(t.ed.doc.modified);
  EXPECT_EQ(t.ed.doc.keys_since_save, 1);
  EXPECT_EQ(t.ed.view.edit_col, 5);
  EXPECT_EQ(t.ed.view.edit_line, 1);
  EXPECT_EQ(t.ed.view.edit_row, 1);
}

TEST(InsertText, CursorPastTheLineEndTypesAfterTheLastCharacter) {
  TexTypingEditor t({"ab"});
  t.place(1, 1, 10);
  t.type("c");
  EXPECT_EQ(t.line(1), "abc");
  EXPECT_EQ(t.column(), 4);
}

TEST(InsertText, TypedSequences) {
  struct Case {
    const char* keys;  // each character typed on its own into an empty line
    const char* line;
  };
  // The rules look at what already stands in the line, key by key. In "aaa" the second a turns the
  // first into A, and the third turns that A back into aa. "xMm" shows that an M typed directly is
  // treated the same way.
  const Case cases[] = {
      {"aa", "A"},
      {"aaa", "aa"},
      {"x aab", "x Ab"},
      {"ččo ", "Čo "},
      {"óó", "Ó"},
      {"x=ľš", "x=23"},
      {"je ľš ", "je 23 "},
      {"\\+", "\\!"},
      {"j. n", "J.~N"},
      {"J. K. n", "J.~K.~N"},
      {"Dr. X", "Dr.~X"},
      {"Dr.  X", "Dr. X"},
      {"a v dome", "a v~dome"},
      {"a k, z", "a k, z"},
      {"o 3. mieste", "o 3. mieste"},
      {"mmm", "mm"},
      {"xMm", "xmm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TexTypingEditor t({""});
    t.type(c.keys);
    EXPECT_EQ(t.line(1), c.line);
    // text_row comes back without trailing blanks, so both sides are brought to one form: for "A"
    // each side reads "A ", and for "Čo " the row's "Čo" regains its blank.
    EXPECT_EQ(t.text_row(1) + " ", std::string(c.line) + (std::string(c.line).ends_with(" ") ? "" : " "));
  }
}

TEST(InsertText, NoTiesInAnotherFileOrInMath) {
  TexTypingEditor other({""});
  other.ed.doc.tex_file = false;
  other.type("Dr. a v dome");
  EXPECT_EQ(other.line(1), "Dr. a v dome");

  TexTypingEditor math({""});
  // Math is told by colour here: with bg_colour equal to math_bg the text counts as math although
  // the line holds no dollar sign.
  math.ed.modes.bg_colour = math.ed.modes.math_bg;
  math.type("Dr. a v dome");
  EXPECT_EQ(math.line(1), "Dr. a v dome");
}

TEST(InsertText, DoubledKeysSwitchTurnsTheAidsOff) {
  TexTypingEditor t({""});
  t.ed.modes.typing_aids = false;
  t.type("aa x=ľ");
  EXPECT_EQ(t.line(1), "aa x=ľ");
}

TEST(InsertText, CountsKeystrokesAndBraces) {
  TexTypingEditor t({""});
  t.type("{x}{");
  insert_text(t.ed, "\\begin{itemize}");
  // The four typed characters count one each, while the inserted string adds 2, not its 15
  // characters. The braces of {x}{ leave a balance of 1, and the pair in \begin{itemize} cancels
  // out.
  EXPECT_EQ(t.ed.doc.keys_since_save, 4 + 2);
  EXPECT_EQ(t.ed.doc.brace_balance, 1);
  EXPECT_EQ(t.ed.doc.env_balance, 1);
}

TEST(InsertText, ReplaceModeOverwritesAndUncountsWhatItCovers) {
  TexTypingEditor t({"{abc}def"});
  // The x covers the {, which takes the balance from 1 to 0. Further down, F covers the f in
  // column 8, while G and H lie past the end and lengthen the line.
  t.ed.doc.brace_balance = 1;
  t.ed.modes.replace_mode = true;
  t.place(1, 1, 1);
  t.type("xy");
  EXPECT_EQ(t.line(1), "xybc}def");
  EXPECT_EQ(t.ed.doc.brace_balance, 0);
  t.place(1, 1, 8);
  t.type("FGH");
  EXPECT_EQ(t.line(1), "xybc}deFGH");
  EXPECT_EQ(t.text_row(1), "xybc}deFGH");
  EXPECT_EQ(t.column(), 11);
}

TEST(InsertText, ABlankInColumn80OpensANewLine) {
  TexTypingEditor t({std::string(79, 'a'), "b"});
  t.place(1, 5, 80);
  t.type(" ");
  EXPECT_EQ(t.lines(), (Lines{std::string(79, 'a'), "", "b"}));
  EXPECT_EQ(t.ed.view.cur_line, 2);
  EXPECT_EQ(t.ed.view.scr_row, 6);
  EXPECT_EQ(t.column(), 1);
  EXPECT_EQ(t.text_row(6), "");
  EXPECT_EQ(t.text_row(7), "b");
}

TEST(InsertText, ABlankInColumn80OfABlockLineHighlightsOnlyTheBlock) {
  TexTypingEditor t({"x", std::string(79, 'a'), "b"});
  t.ed.block.block_start = t.ed.block.block_end = 2;
  t.place(2, 2, 80);
  t.type(" ");
  EXPECT_EQ(t.attr(1, 2), 0x03) << "line 1 lies outside the block";
  EXPECT_EQ(t.attr(1, 3), 0x0B) << "line 2 is the block";
  EXPECT_EQ(t.attr(1, 5), 0x03) << "line 4 lies outside the block";
}

TEST(InsertText, ABlankInColumn80AfterABackslashIsTyped) {
  TexTypingEditor t({std::string(78, 'a') + "\\"});
  t.place(1, 1, 80);
  t.type(" ");
  EXPECT_EQ(t.lines(), (Lines{std::string(78, 'a'), "\\ "}));
  EXPECT_EQ(t.ed.view.cur_line, 2);
  EXPECT_EQ(t.column(), 3);
}

// 79 characters: fifteen words and "last".
const std::string kFullLine = repeat("word ", 15) + "last";

TEST(InsertText, WrapInTheMiddleFlowsIntoTheNextLine) {
  // X makes 80 characters, so "last" moves to the front of the next line. The lines x and y
  // matter: with the first two lines alone a new line is opened instead, as the last case of the
  // next test shows.
  TexTypingEditor t({kFullLine, "next words", "x", "y"});
  t.place(1, 1, 1);
  t.type("X");
  EXPECT_EQ(t.lines(), (Lines{"X" + repeat("word ", 15), "last next words", "x", "y"}));
  EXPECT_EQ(t.ed.view.cur_line, 1);
  EXPECT_EQ(t.column(), 2);
  EXPECT_EQ(t.text_row(2), "last next words");
}

TEST(InsertText, WrapOpensALineWhereTheNextCannotTakeTheRest) {
  struct Case {
    const char* what;
    Lines before;
  };
  // In the "no room" case "last " and 76 characters would make 81. The line after the break must
  // stay as it was in all these cases.
  const Case cases[] = {
      {"environment", {kFullLine, "\\begin{itemize}", "x", "y"}},
      {"end of an environment", {kFullLine, "\\end{itemize}", "x", "y"}},
      {"display math", {kFullLine, "$$", "x", "y"}},
      {"one character", {kFullLine, "a", "x", "y"}},
      {"no room", {kFullLine, std::string(76, 'n'), "x", "y"}},
      {"second to last line", {kFullLine, "next words"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TexTypingEditor t(c.before);
    t.place(1, 1, 1);
    t.type("X");
    Lines expected = c.before;
    expected[0] = "X" + repeat("word ", 15);
    expected.insert(expected.begin() + 1, "last ");
    EXPECT_EQ(t.lines(), expected);
    EXPECT_EQ(t.ed.view.cur_line, 1);
    EXPECT_EQ(t.column(), 2);
  }
}

TEST(InsertText, WrapAtTheLineEndCarriesTheCursorWithTheWord) {
  TexTypingEditor t({kFullLine, "next words", "x", "y"});
  t.place(1, 23, 80);
  t.type("s");
  EXPECT_EQ(t.lines(), (Lines{repeat("word ", 15), "lasts", "next words", "x", "y"}));
  EXPECT_EQ(t.ed.view.cur_line, 2);
  EXPECT_EQ(t.ed.view.scr_row, 23);
  EXPECT_EQ(t.column(), 6);
  EXPECT_EQ(t.text_row(23), "lasts");
  EXPECT_EQ(t.text_row(22), repeat("word ", 14) + "word");
}

TEST(InsertText, ALineWithoutBlanksFromColumn40) {
  struct Case {
    const char* what;
    char mark;
    const char* first_end;  // the last characters of the first line
    const char* second;
  };
  const std::string head = std::string(30, 'a') + " " + std::string(28, 'b');  // 59 columns
  const Case cases[] = {
      {"after a brace", '}', "b}", "bbbbbbbbbbbbbbbbbbbc"},
      {"before a backslash", '\\', "bb", "\\bbbbbbbbbbbbbbbbbbbc"},
      {"before an underscore", '_', "bb", "_bbbbbbbbbbbbbbbbbbbc"},
      {"after column 79", 'b', "bb", "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TexTypingEditor t({head + c.mark + std::string(19, 'b')});
    t.place(1, 1, 80);
    t.type("c");
    ASSERT_EQ(t.ed.doc.line_count, 2);
    EXPECT_TRUE(t.line(1).ends_with(c.first_end)) << t.line(1);
    EXPECT_EQ(t.line(2), c.second);
    EXPECT_EQ(t.line(1) + t.line(2), head + c.mark + std::string(19, 'b') + "c");
  }
}

TEST(InsertText, ReplaceModeWrapKeepsTheIndentation) {
  TexTypingEditor t({"  " + repeat("word ", 15) + "xy", "next"});
  t.ed.modes.replace_mode = true;
  t.place(1, 3, 80);
  // The z would stand in column 80, so xyz moves down behind two blanks taken from the line's
  // indentation, which puts the cursor in column 6.
  t.type("z");
  EXPECT_EQ(t.lines(), (Lines{"  " + repeat("word ", 15), "  xyz", "next"}));
  EXPECT_EQ(t.ed.view.cur_line, 2);
  EXPECT_EQ(t.ed.view.scr_row, 4);
  EXPECT_EQ(t.column(), 6);
}

TEST(InsertText, ReplaceModeDropsABlankInColumn80) {
  TexTypingEditor t({std::string(79, 'a')});
  t.ed.modes.replace_mode = true;
  t.place(1, 1, 80);
  t.type(" ");
  EXPECT_EQ(t.lines(), (Lines{std::string(79, 'a'), ""}));
  EXPECT_EQ(t.column(), 1);
}

// Whatever a long insertion makes of the lines, the text is all there and
// no line is too long.
void expect_nothing_lost(const TexTypingEditor& t, const std::string& all_text, size_t longest) {
  std::string joined;
  for (const std::string& l : t.lines()) {
    EXPECT_LE(l.size(), longest) << l;
    joined += l;
  }
  EXPECT_EQ(joined, all_text);
}

TEST(InsertText, ALongTextNearTheLineEndGoesOnAsManyLinesAsItNeeds) {
  const std::string start = repeat("word ", 14) + "end";
  const std::string text = repeat("abc ", 50) + "tail";
  TexTypingEditor t({start});
  t.place(1, 1, int(start.size()) + 1);
  insert_text(t.ed, text);
  // 73 characters plus 204 make 277, more than the 237 that three lines of 79 can hold.
  EXPECT_GE(t.ed.doc.line_count, 4);
  expect_nothing_lost(t, start + text, 79);
  EXPECT_EQ(t.ed.view.cur_line, t.ed.doc.line_count);
  EXPECT_EQ(t.column(), int(t.line(t.ed.doc.line_count).size()) + 1);
}

TEST(InsertText, ALongTextInTheMiddleKeepsWhatFollowsIt) {
  const std::string start = repeat("word ", 14) + "end";
  const std::string text = repeat("abc ", 30);
  TexTypingEditor t({start});
  t.place(1, 1, 6);
  insert_text(t.ed, text);
  std::string joined;
  for (const std::string& l : t.lines()) {
    EXPECT_LE(l.size(), 79U);
    joined += l;
  }
  // The extra blank at the end comes from the wrap, which puts a blank after the text it carries
  // down, as in "last " above.
  EXPECT_EQ(joined, "word " + text + start.substr(5) + " ");
  // The cursor follows the inserted text.
  const std::string& cur = t.line(t.ed.view.cur_line);
  EXPECT_EQ(cur.substr(size_t(t.column() - 1), 4), "word");
}

std::string without_blanks(std::string s) {
  std::erase(s, ' ');
  return s;
}

TEST(InsertText, ALongTextInReplaceModeKeepsItsIndentationOnEveryLine) {
  const std::string text = repeat("abc ", 50);
  TexTypingEditor t({"   x"});
  t.ed.modes.replace_mode = true;
  t.place(1, 1, 5);
  insert_text(t.ed, text);
  ASSERT_GE(t.ed.doc.line_count, 3);
  // A blank that falls in column 80 is dropped at the break.
  std::string words = without_blanks(t.line(1));
  for (int i = 2; i <= t.ed.doc.line_count; ++i) {
    EXPECT_TRUE(t.line(i).starts_with("   a")) << t.line(i);
    EXPECT_LE(t.line(i).size(), 80U);
    words += without_blanks(t.line(i));
  }
  EXPECT_EQ(words, "x" + without_blanks(text));
}

TEST(InsertText, TypingFarFromTheLastEditSetsTheJumpMark) {
  TexTypingEditor t({"a", "b", "c", "d", "e", "f"});
  t.ed.view.edit_line = 2, t.ed.view.edit_col = 1, t.ed.view.edit_row = 2;
  t.place(5, 5, 1);
  t.type("x");
  EXPECT_EQ(t.ed.view.jump_line, 0);  // within 3 lines: no jump mark
  t.place(6, 6, 1);
  t.ed.view.edit_line = 2, t.ed.view.edit_col = 1, t.ed.view.edit_row = 2;
  t.type("y");
  EXPECT_EQ(t.ed.view.jump_line, 2);
  EXPECT_EQ(t.ed.view.jump_row, 2);
  EXPECT_EQ(t.ed.view.edit_line, 6);
  EXPECT_EQ(t.ed.view.edit_col, 2);
}

TEST(InsertText, BlockLinesAreWrittenHighlighted) {
  TexTypingEditor t({"ab", "cd"});
  t.ed.block.block_start = 1, t.ed.block.block_end = 1;
  t.place(1, 1, 3);
  t.type("c");
  EXPECT_EQ(t.attr(1, 2) & 0x0F, 11);
  t.place(2, 2, 3);
  t.type("e");
  EXPECT_EQ(t.attr(1, 3) & 0x0F, 3);
}

TEST(InsertText, LayoutTexts) {
  TexTypingEditor t({""});
  struct Case {
    int layout;
    uint8_t key;
    const char* text;
  };
  const Case cases[] = {
      {1, '2', "\\v{l}"}, {1, 'y', "z"},     {1, 0xA0, "\xA0"}, {2, '5', "5"},
      {3, '5', "{\\TZ}"}, {3, '-', "{\\c}"}, {3, 'a', "a"},     {4, '2', "2"},
  };
  for (const Case& c : cases) {
    t.ed.modes.kb_layout = c.layout;
    EXPECT_EQ(layout_text(t.ed, c.key), c.text) << c.layout << " " << int(c.key);
  }
}

// A typed key sends the terminal the cells that changed on its own row and
// on the status row, and nothing else.
TEST(InsertText, AKeyInTheMiddleOfALineSendsOnlyItsChangedCells) {
  TexTypingEditor t({"alpha beta gamma delta", "second line"});
  t.place(1, 1, 7);
  redraw_text(t.ed);
  Presenter presenter;
  // The first present brings the presenter up to date, so the bytes of the second one stand for
  // the typed key alone.
  presenter.present(t.screen);
  const Screen before = t.screen;

  t.type("x");
  const std::string bytes = presenter.present(t.screen);

  int changed = 0, runs = 0;
  for (int row = 1; row <= Screen::kRows; ++row) {
    bool in_run = false;
    for (int col = 1; col <= Screen::kCols; ++col) {
      const bool differs = !(t.screen.cell(col, row) == before.cell(col, row));
      if (differs) {
        EXPECT_TRUE(row == 2 || row == 25) << "row " << row << " col " << col;
        ++changed;
        if (!in_run) ++runs;
      }
      in_run = differs;
    }
  }
  // At most the line from the cursor on (17 cells) and the cursor column
  // on the status row.
  EXPECT_GT(changed, 0);
  EXPECT_LE(changed, 17 + 1);
  // Each run costs a cursor move (at most 8 bytes) and perhaps a colour
  // change (at most 12); each cell at most 3 bytes of UTF-8; then the
  // final cursor move.
  EXPECT_LE(bytes.size(), size_t(changed * 3 + runs * 20 + 8)) << bytes;
}

}  // namespace
