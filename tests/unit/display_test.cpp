/*
 * Checks the drawing routines cell by cell: the status row, the text window, the key-help line and
 * the clearing on exit. Most tests fill the screen with marks or set up a document, place the
 * cursor, call one routine and then read back characters, colours and the cursor. Screen row 1
 * holds the key help, rows 2 to 24 the 23 text rows and row 25 the status, so text row r is screen
 * row r + 1. The routines also have to leave the cursor and the colours ready for typing.
 */
#include "editor/core/display.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/tex/root_document.h"
#include "editor_fixture.h"

namespace {

// In these attribute bytes the high digit is the background and the low digit the foreground: 0x3E
// is 14 on 3. Block text differs from plain text only by the brightness bit 8.
constexpr uint8_t kMessage = 0x02;    // green on black
constexpr uint8_t kHighlight = 0x3E;  // yellow on cyan
constexpr uint8_t kCountdown = 0x17;  // light grey on blue
constexpr uint8_t kText = 0x03;       // cyan on black
constexpr uint8_t kBlockText = 0x0B;  // light cyan on black

// Fills the whole screen with a mark, so that tests see which cells a
// routine wrote.
void scribble(Screen& s) {
  s.full_window();
  // This colour differs from those the tests expect, so a cell that was not rewritten can't pass a
  // colour check.
  s.set_attr(0x70);
  for (int r = 1; r <= Screen::kRows; ++r) {
    s.goto_xy(1, r);
    // Writing column 80 of the last row would scroll the screen, so that cell stays unwritten.
    s.write(std::string(r == Screen::kRows ? 79 : 80, '#'));
  }
}

// The columns from and to are counted from 1 and both belong to the compared text.
struct StatusCase {
  const char* name;
  std::function<void(TestEditor&)> setup;
  int from, to;
  std::string expected;
  int attr_col = 0;  // a column whose colours are checked, 0: none
  uint8_t attr = 0;
};

// Columns 1 to 13 hold line, column and count, 14 to 16 the $ or a character code, 17 to 31 the
// block and its export line, 32 and 33 the countdown, and 74 on the balances.
TEST(UpdateStatus, WritesEachFieldInItsColumnsAndColours) {
  const StatusCase cases[] = {
      {"line, column and count", [](TestEditor& t) { t.place(7, 5, 12); }, 1, 33, "    7 12   40                    ",
       1, kMessage},
      {"math mode", [](TestEditor& t) { t.ed.modes.bg_colour = t.ed.modes.math_bg; }, 14, 16, " $ "},
      {"no math", [](TestEditor& t) { t.ed.modes.bg_colour = 0; }, 14, 16, "   "},
      {"balances",
       [](TestEditor& t) {
         t.ed.doc.brace_balance = 2;
         t.ed.doc.env_balance = -1;
       },
       74, 80, "  2 -1 "},
      {"block with its export line",
       [](TestEditor& t) {
         // The export line is the current line less the block's start, plus body_start and 1: 7 -
         // 5 + 3 + 1 = 6.
         t.ed.block.block_start = 5, t.ed.block.block_end = 9, t.ed.doc.body_start = 3;
         t.place(7, 7, 1);
       },
       17, 31, "   5    9     6"},
      {"export line 0",
       [](TestEditor& t) {
         // With the cursor above the block the result can drop to zero: 6 - 10 + 3 + 1 = 0.
         t.ed.block.block_start = 10, t.ed.block.block_end = 12, t.ed.doc.body_start = 3;
         t.place(6, 6, 1);
       },
       17, 31, "  10   12     0"},
      {"export line negative",
       [](TestEditor& t) {
         // Farther above it turns negative and is shown as it is: 2 - 30 + 3 + 1 = -24.
         t.ed.block.block_start = 30, t.ed.block.block_end = 40, t.ed.doc.body_start = 3;
         t.place(2, 2, 1);
       },
       17, 31, "  30   40   -24"},
      {"no block", [](TestEditor& t) { t.ed.block.block_start = 0, t.ed.block.block_end = -1; }, 14, 33,
       std::string(20, ' ')},
      {"countdown below 50", [](TestEditor& t) { t.ed.settings.autosave_limit = 100, t.ed.doc.keys_since_save = 51; },
       32, 33, "49", 32, kCountdown},
      {"countdown at 50 hidden",
       [](TestEditor& t) { t.ed.settings.autosave_limit = 100, t.ed.doc.keys_since_save = 50; }, 32, 33, "  "},
      {"countdown 0", [](TestEditor& t) { t.ed.settings.autosave_limit = 100, t.ed.doc.keys_since_save = 100; }, 32, 33,
       "0 "},
      {"countdown -1", [](TestEditor& t) { t.ed.settings.autosave_limit = 100, t.ed.doc.keys_since_save = 101; }, 32,
       33, "-1", 33, kCountdown},
      {"character code hides the $",
       [](TestEditor& t) {
         // The code and the $ share columns 14 to 16, and the code wins while there is a character
         // under the cursor.
         t.ed.settings.char_code_switch = 'y', t.ed.modes.bg_colour = t.ed.modes.math_bg;
         t.ed.doc.line_table[3] = "abc";
         t.place(3, 3, 2);
       },
       14, 16, "98 ", 15, kHighlight},
      {"character code of a national letter",
       [](TestEditor& t) {
         t.ed.settings.char_code_switch = 'y';
         // The byte has to be read as unsigned; as a signed char it would give -121 instead of
         // 135.
         t.ed.doc.line_table[3] = "\x87";
         t.place(3, 3, 1);
       },
       14, 16, "135", 14, kHighlight},
      {"character code after the line end",
       [](TestEditor& t) {
         t.ed.settings.char_code_switch = 'y', t.ed.modes.bg_colour = t.ed.modes.math_bg;
         t.ed.doc.line_table[3] = "abc";
         // Column 4 is past the end of "abc", so there is no code to show and the $ comes back.
         t.place(3, 3, 4);
       },
       14, 16, " $ ", 15, kMessage},
      {"character code switched off",
       [](TestEditor& t) {
         t.ed.doc.line_table[3] = "abc";
         t.place(3, 3, 2);
       },
       14, 16, "   "},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestEditor t(40);
    scribble(t.screen);
    // The fill left the full screen active, and rows are counted from the top of the editor's
    // window.
    editor_window(t.ed);
    t.place(1, 1, 1);
    c.setup(t);
    update_status(t.ed);
    EXPECT_EQ(t.status(c.from, c.to), c.expected);
    if (c.attr_col) {
      EXPECT_EQ(t.attr(c.attr_col, 25), c.attr);
    }
    EXPECT_EQ(t.status(34, 73), std::string(40, '#')) << "the name fields are left alone";
  }
}

TEST(UpdateStatus, ShowsTheCursorsPlaceAndPutsTheCursorBack) {
  TestEditor t(40);
  t.ed.modes.bg_colour = 1;
  t.place(9, 6, 17);
  update_status(t.ed);
  EXPECT_EQ(t.ed.view.cur_col, 17);
  EXPECT_EQ(t.status(1, 8), "    9 17");
  EXPECT_EQ(t.screen.where_x(), 17);
  EXPECT_EQ(t.screen.where_y(), 6);
  // The foreground is the text's cyan, 3, and the background is the 1 set above, which gives 0x13.
  EXPECT_EQ(t.screen.attr(), 0x13) << "text colours on the current background";
}

TEST(UpdateStatus, WideNumbersNeverReachTheLastColumn) {
  TestEditor t(40);
  t.ed.doc.brace_balance = -100;
  t.ed.doc.env_balance = -200;
  t.place(5, 5, 3);
  update_status(t.ed);
  // Each balance takes at least three columns and grows when it is wider. "-100-200" would need
  // columns 74 to 81, so it is cut after column 79; a character in column 80 would scroll the
  // window.
  EXPECT_EQ(t.status(74, 79), "-100-2");
  EXPECT_FALSE(t.screen.written(80, 25));
  EXPECT_EQ(t.screen.where_y(), 5) << "the window did not scroll";
}

TEST(UpdateStatusName, WritesTheNameAndTheWords) {
  struct Case {
    const char* name;
    std::function<void(Editor&)> setup;
    std::string expected;  // columns 34 to 80
  };
  const std::string blanks22(22, ' ');
  // The name field is 27 columns wide, the last one a blank. A name of 26 characters just fits,
  // while a longer one keeps 25 and ends in ~.
  const Case cases[] = {
      {"defaults", [](Editor&) {}, "doc.tex" + std::string(20, ' ') + "dc of eng ins  0  0 "},
      {"every switch",
       [](Editor& ed) {
         // Each word has a fixed width, so dd, ON, kb2 and rep take the places of dc, of, eng and
         // ins without moving the columns after them.
         ed.modes.typing_aids = false, ed.modes.expr_mode = 2, ed.modes.kb_layout = 5, ed.modes.replace_mode = true;
         ed.doc.brace_balance = 3, ed.doc.env_balance = -2;
       },
       "doc.tex" + std::string(20, ' ') + "dd ON kb2 rep  3 -2 "},
      {"expression mode on, layout 1 and 3", [](Editor& ed) { ed.modes.expr_mode = 1, ed.modes.kb_layout = 3; },
       "doc.tex" + std::string(20, ' ') + "dc on rus ins  0  0 "},
      {"layout outside 1 to 5 keeps the columns", [](Editor& ed) { ed.modes.kb_layout = 9; },
       "doc.tex" + std::string(20, ' ') + "dc of     ins  0  0 "},
      {"a name of 26 characters fits", [](Editor& ed) { ed.doc.name = "02-Basic_description_1.tex"; },
       "02-Basic_description_1.tex "
       "dc of eng ins  0  0 "},
      {"a longer name is cut with a mark and a blank before the mode",
       [](Editor& ed) { ed.doc.name = "02-Basic_description_of_the_system.tex"; },
       "02-Basic_description_of_t~ "
       "dc of eng ins  0  0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEditor t(40);
    scribble(t.screen);
    editor_window(t.ed);
    t.ed.doc.name = "doc.tex";
    c.setup(t.ed);
    t.place(3, 3, 6);
    t.screen.goto_xy(6, 8);  // drawing elsewhere left the screen cursor there
    update_status_name(t.ed);
    EXPECT_EQ(t.status(34, 80), c.expected);
    EXPECT_EQ(t.status(1, 33), std::string(33, '#')) << "the numeric fields are left alone";
    EXPECT_EQ(t.attr(61, 25), kMessage);
    EXPECT_EQ(t.ed.view.cur_col, 6);
    EXPECT_EQ(t.screen.where_x(), 6);
    EXPECT_EQ(t.screen.where_y(), 3) << "the cursor goes back to the current row";
  }
}

TEST(UpdateStatusName, SetsTheTexFileFlag) {
  struct Case {
    const char* name;
    bool tex;
  };
  // Case doesn't matter, but the ending has to be the last thing in the name and something has to
  // stand before it, so ".tex" alone does not count.
  const Case cases[] = {{"a.tex", true}, {"a.TEX", true},  {"a.Tex", true}, {".tex", false},      {"a.texx", false},
                        {"atex", false}, {"a.txt", false}, {"", false},     {"dir.tex/a", false}, {"x.tEx", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_tex_name(c.name), c.tex);
    TestEditor t(1);
    // Starting from the opposite value shows that the flag is written both ways, not only switched
    // on.
    t.ed.doc.tex_file = !c.tex;
    t.ed.doc.name = c.name;
    update_status_name(t.ed);
    EXPECT_EQ(t.ed.doc.tex_file, c.tex);
  }
}

TEST(RedrawText, ShowsTheWindowAroundTheCurrentLine) {
  struct Case {
    const char* name;
    int lines, cur_line, scr_row;
    int first_shown;  // line on text row 1
  };
  // The line on row 1 is the current line less its row plus 1: 20 - 5 + 1 = 16, and 1 - 23 + 1 =
  // -21, where only row 23 has text.
  const Case cases[] = {
      {"line 1 on the bottom row", 40, 1, 23, -21},
      {"middle", 40, 20, 5, 16},
      {"rows past the end are empty", 5, 5, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEditor t(c.lines);
    scribble(t.screen);
    editor_window(t.ed);
    t.ed.popup.hint_count = 3;
    t.place(c.cur_line, c.scr_row, 2);
    set_text_colours(t.ed);
    redraw_text(t.ed);
    for (int r = 1; r <= 23; ++r) {
      const int line = c.first_shown + r - 1;
      const std::string expected = line >= 1 && line <= c.lines ? "L" + std::to_string(line) : "";
      EXPECT_EQ(t.text_row(r), expected) << "row " << r;
    }
    EXPECT_EQ(t.ed.popup.hint_count, 0);
    EXPECT_EQ(t.screen.where_x(), 2);
    EXPECT_EQ(t.screen.where_y(), c.scr_row);
    // Five columns in all: four blanks before a number of one digit, three before two digits.
    EXPECT_EQ(t.status(1, 5), std::string(4 - (c.cur_line >= 10), ' ') + std::to_string(c.cur_line));
    EXPECT_EQ(t.cols(1, 1, 3), "###") << "the key-help line is not touched";
  }
}

TEST(RedrawText, HighlightsOnlyTheLinesOfTheBlock) {
  struct Case {
    const char* name;
    int block_start, block_end;
  };
  const Case cases[] = {
      {"no block", 0, -1},
      {"inside the window", 12, 14},
      {"reaching beyond both ends", 2, 60},
      {"starting above the window", 3, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEditor t(60);
    t.ed.block.block_start = c.block_start;
    t.ed.block.block_end = c.block_end;
    t.place(20, 11, 1);  // rows 1-23 show lines 10-32
    set_text_colours(t.ed);
    redraw_text(t.ed);
    for (int r = 1; r <= 23; ++r) {
      const int line = 9 + r;
      const bool in = c.block_start <= line && line <= c.block_end;
      EXPECT_EQ(t.attr(1, r + 1), in ? kBlockText : kText) << "row " << r;
      // The lines are only three characters long, so column 80 shows that the highlight covers the
      // whole row.
      EXPECT_EQ(t.attr(80, r + 1), in ? kBlockText : kText) << "row " << r;
    }
    // The last row shown may belong to the block, and its bright colour must not carry over into
    // what is typed next.
    EXPECT_EQ(t.screen.attr(), kText);
  }
}

TEST(RedrawText, AFullLineKeepsTheRowsBelowInPlace) {
  TestEditor t(40);
  const std::string full(80, 'x');
  t.ed.doc.line_table[22] = full;
  // Writing the 80th character already takes the cursor to the next row. A further line end would
  // push the rows below down by one, so two full lines in a row would show the error twice.
  t.ed.doc.line_table[23] = full;
  t.place(23, 23, 1);  // lines 1 to 23, the full lines on rows 22 and 23
  redraw_text(t.ed);
  EXPECT_EQ(t.text_row(1), "L1");
  EXPECT_EQ(t.text_row(21), "L21");
  EXPECT_EQ(t.text_row(22), full);
  EXPECT_EQ(t.text_row(23), full);
  EXPECT_EQ(t.status(1, 5), "   23");
}

TEST(RedrawText, KeepsTheCursorOnTheCurrentRowWhateverTheStoredColumn) {
  struct Case {
    int stored, col;
  };
  for (const Case c : {Case{0, 1}, Case{85, 80}, Case{40, 40}}) {
    SCOPED_TRACE(c.stored);
    TestEditor t(40);
    t.place(10, 7, 1);
    // Set directly after placing the cursor, so the stored column and the screen's own column 1
    // disagree and the redraw has to go by the stored one, limited to 1 to 80.
    t.ed.view.cur_col = c.stored;
    redraw_text(t.ed);
    EXPECT_EQ(t.screen.where_y(), 7);
    EXPECT_EQ(t.screen.where_x(), c.col);
    EXPECT_EQ(t.ed.view.cur_col, c.col);
  }
}

TEST(RedrawTextBottom, PutsTheCurrentLineOnTheLastRowKeepingTheColumn) {
  TestEditor t(60);
  t.place(40, 5, 7);
  t.ed.view.scr_row = 23;  // callers set the row first
  t.ed.popup.hint_count = 2;
  redraw_text_bottom(t.ed);
  EXPECT_EQ(t.text_row(1), "L18");
  EXPECT_EQ(t.text_row(23), "L40");
  EXPECT_EQ(t.ed.view.cur_col, 7);
  EXPECT_EQ(t.screen.where_x(), 7);
  EXPECT_EQ(t.screen.where_y(), 23);
  EXPECT_EQ(t.ed.popup.hint_count, 0);
}

TEST(RedrawFromRow, RepaintsOnlyFromTheCurrentRowDown) {
  TestEditor t(60);
  scribble(t.screen);
  editor_window(t.ed);
  t.ed.popup.hint_count = 2;
  t.place(30, 10, 9);
  redraw_from_row(t.ed);
  EXPECT_EQ(t.text_row(9), std::string(80, '#'));
  EXPECT_EQ(t.text_row(10), "L30");
  EXPECT_EQ(t.text_row(23), "L43");
  // The cursor goes to column 1 here, although it stood in column 9; redraw_text keeps the column
  // instead.
  EXPECT_EQ(t.screen.where_x(), 1);
  EXPECT_EQ(t.screen.where_y(), 10);
  EXPECT_EQ(t.ed.view.cur_col, 1);
  EXPECT_EQ(t.status(1, 8), "   30  1");
  EXPECT_EQ(t.ed.popup.hint_count, 2) << "the rows above, and any hints there, stay";
}

TEST(KeyHelpLine, EndsWithTheLineCapacityAndLeavesTheEditorWindowActive) {
  TestEditor t(1);
  scribble(t.screen);
  t.ed.doc.lines_max = 3000;
  draw_key_help_line(t.ed);
  const std::string help = "^F1help esc->F4text _2data 5tex ^5view 6blktex ^6bvi ^4spell 9sq ^9q 10key ";
  // The help takes 75 columns, which leaves exactly five for the capacity and its blank. A longer
  // text would push the capacity off the row.
  ASSERT_EQ(help.size(), 75u);
  EXPECT_EQ(t.cols(1, 1, 80), help + "3000 ");
  EXPECT_EQ(t.attr(1, 1), kMessage);
  EXPECT_EQ(t.attr(80, 1), kMessage);
  EXPECT_EQ(t.cols(2, 1, 3), "###");
  EXPECT_EQ(t.screen.win_top(), 2);
  EXPECT_EQ(t.screen.win_bottom(), 25);
  EXPECT_EQ(t.screen.attr(), kText);
}

TEST(LeaveScreen, ClearsTheActiveWindowInLightGreyOnBlack) {
  TestEditor t(1);
  scribble(t.screen);
  editor_window(t.ed);
  // Yellow on red is set first, so the grey on black found afterwards must come from leave_screen
  // itself.
  t.screen.text_color(14);
  t.screen.text_background(4);
  leave_screen(t.ed);
  // Only the editor's window is cleared, so the key-help row above it keeps its marks.
  EXPECT_EQ(t.cols(1, 1, 3), "###");
  EXPECT_EQ(t.cols(2, 1, 80), std::string(80, ' '));
  EXPECT_EQ(t.attr(40, 25), 0x07);
}

}  // namespace
