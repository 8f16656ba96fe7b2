/*
 * Draws on a Screen in memory and reads back its cells, row text, cursor and attribute. The cursor
 * calls count from 1 within the current window, while cell, row_text and written take positions on
 * the whole screen. Each test starts from a fresh Screen, so none depends on another.
 */
#include "common/terminal/screen.h"

#include <gtest/gtest.h>

namespace {

TEST(Screen, PositionsAreRelativeToTheWindow) {
  Screen s;
  s.window(11, 10, 61, 17);
  // Column 11 + 3 - 1 = 13 and row 10 + 2 - 1 = 11 on the whole screen.
  s.goto_xy(3, 2);
  s.write("ab");
  EXPECT_EQ(s.cell(13, 11).ch, 'a');
  EXPECT_EQ(s.cell(14, 11).ch, 'b');
  EXPECT_EQ(s.where_x(), 5);
  EXPECT_EQ(s.where_y(), 2);
  // A position outside the window is ignored.
  s.goto_xy(60, 1);
  EXPECT_EQ(s.where_x(), 5);
  s.full_window();
  EXPECT_EQ(s.where_x(), 1);
  EXPECT_EQ(s.where_y(), 1);
}

TEST(Screen, WritingWrapsAtTheWindowEdge) {
  Screen s;
  s.window(1, 2, 5, 3);
  s.write("abcdefg");
  EXPECT_EQ(s.row_text(2).substr(0, 6), "abcde ");
  EXPECT_EQ(s.row_text(3).substr(0, 3), "fg ");
  EXPECT_EQ(s.where_x(), 3);
  EXPECT_EQ(s.where_y(), 2);
}

TEST(Screen, EndingTheLastRowScrollsOnlyTheWindow) {
  Screen s;
  s.goto_xy(1, 1);
  s.write("top");
  s.goto_xy(1, 25);
  s.write("bottom");
  s.window(1, 2, 80, 4);
  // Three rows take four lines: ending "three" and "four" scrolls once each, which leaves the last
  // row empty with the cursor on it.
  for (const char* line : {"one", "two", "three", "four"}) s.write_line(line);
  EXPECT_EQ(s.row_text(1).substr(0, 3), "top");
  EXPECT_EQ(s.row_text(2).substr(0, 5), "three");
  EXPECT_EQ(s.row_text(3).substr(0, 4), "four");
  EXPECT_EQ(s.row_text(4).substr(0, 4), "    ");
  EXPECT_EQ(s.row_text(25).substr(0, 6), "bottom");
  EXPECT_EQ(s.where_y(), 3);
}

TEST(Screen, WritingTheLastCellOfTheWindowScrollsIt) {
  Screen s;
  s.window(1, 1, 3, 2);
  // Six characters fill the 3 by 2 window, and the last one scrolls at once, without waiting for a
  // seventh.
  s.write("abcdef");
  EXPECT_EQ(s.row_text(1).substr(0, 3), "def");
  EXPECT_EQ(s.where_y(), 2);
  EXPECT_EQ(s.where_x(), 1);
}

TEST(Screen, AttributeColoursAndIntensity) {
  Screen s;
  s.text_color(3);
  s.text_background(13);  // taken modulo 8: magenta
  EXPECT_EQ(s.attr(), 0x53);
  // Adds 8 to the foreground: 3 becomes 0xB; low_video takes it off again, so 14 becomes 6.
  s.high_video();
  EXPECT_EQ(s.attr(), 0x5B);
  s.low_video();
  EXPECT_EQ(s.attr(), 0x53);
  s.text_color(14);
  EXPECT_EQ(s.attr(), 0x5E);
  s.low_video();
  EXPECT_EQ(s.attr(), 0x56);
  s.write('x');
  EXPECT_EQ(s.cell(1, 1).attr, 0x56);
}

TEST(Screen, ClearingUsesTheCurrentAttributeWithinTheWindow) {
  Screen s;
  s.write("keep");
  s.window(3, 2, 6, 3);
  s.text_background(1);
  s.clear_window();
  // Background 1 over the initial foreground 7.
  EXPECT_EQ(s.cell(3, 2).attr, 0x17);
  EXPECT_EQ(s.cell(7, 2).attr, 0x07);
  EXPECT_EQ(s.row_text(1).substr(0, 4), "keep");
  s.full_window();
  s.goto_xy(3, 1);
  s.text_background(2);
  s.clear_to_eol();
  EXPECT_EQ(s.row_text(1).substr(0, 4), "ke  ");
  EXPECT_EQ(s.cell(80, 1).attr, 0x27);
  EXPECT_EQ(s.where_x(), 3);  // the cursor stays
}

TEST(Screen, TracksWrittenCells) {
  Screen s;
  s.goto_xy(1, 5);
  s.write('a');
  s.window(10, 10, 12, 10);
  // Clearing counts as writing.
  s.clear_window();
  EXPECT_TRUE(s.written(1, 5));
  EXPECT_TRUE(s.written(12, 10));
  EXPECT_FALSE(s.written(2, 5));
  EXPECT_FALSE(s.written(13, 10));
}

}  // namespace
