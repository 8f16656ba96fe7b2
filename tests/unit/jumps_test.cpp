/*
 * Drives the jumps of the editor: to a line whose number is typed, and back to a marked place.
 * TestEditor takes a number of lines and the keys that goto_line will read. A jump leaves a mark
 * in the view's jump fields; return_jump goes to that mark and marks the place it left, so calling
 * it repeatedly swaps between two places.
 */
#include "editor/navigation/jumps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hand_over/position_line.h"
#include "editor/core/saving.h"
#include "editor_fixture.h"

namespace {

TEST(GotoLine, NumberFormat) {
  struct Case {
    std::string text;
    std::optional<int> want;
  };
  // One sign and at most five digits are accepted. The limit is on digits, not characters:
  // "123456" is refused, while a later test jumps with "-99999".
  const std::vector<Case> cases = {
      {"1", 1},
      {"500", 500},
      {"-5", -5},
      {"+7", 7},
      {"99999", 99999},
      {"00012", 12},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+-5", std::nullopt},
      {"123456", std::nullopt},
      {"1a", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_line_number(c.text), c.want) << '"' << c.text << '"';
}

TEST(GotoLine, ThereAndBackAndThereAgain) {
  TestEditor t(600, "500<Enter>");
  t.place(40, 10, 5);
  t.ed.view.edit_line = 40, t.ed.view.edit_col = 5, t.ed.view.edit_row = 10;
  goto_line(t.ed);
  EXPECT_EQ(t.ed.view.cur_line, 500);
  EXPECT_EQ(t.ed.view.scr_row, 23);
  EXPECT_EQ(cursor_column(t.ed), 1);
  EXPECT_EQ(t.screen.win_top(), 2);  // the editor window again
  return_jump(t.ed);
  EXPECT_EQ(t.ed.view.cur_line, 40);
  EXPECT_EQ(t.ed.view.scr_row, 10);
  EXPECT_EQ(cursor_column(t.ed), 5);
  return_jump(t.ed);
  EXPECT_EQ(t.ed.view.cur_line, 500);
}

TEST(GotoLine, OutsideTheDocumentIsNotFound) {
  for (const std::string number : {"0", "-3", "31", "99999"}) {
    SCOPED_TRACE(number);
    TestEditor t(30, number + "<Enter>");
    t.place(4, 4, 2);
    goto_line(t.ed);
    EXPECT_EQ(t.ed.view.cur_line, 4);
    EXPECT_EQ(cursor_column(t.ed), 2);
    const std::string message = " line " + number + " ->not found          ";
    EXPECT_EQ(t.status(1, int(message.size())), message);
    EXPECT_FALSE(return_jump(t.ed));  // the mark keeps the line: Alt+V reports it again
    EXPECT_EQ(t.ed.view.cur_line, 4);
  }
}

// The mark is saved in a field of five characters; a longer number is
// kept at the field's end so that the position line keeps its length.
TEST(GotoLine, MarkFitsThePositionLine) {
  TestEditor t(30, "-99999<Enter>");
  goto_line(t.ed);
  EXPECT_EQ(t.status(1, 23), " line -99999 ->not foun");
  // "-99999" has six characters, so the mark keeps the first five and becomes -9999, although the
  // message above still shows the number as typed.
  EXPECT_EQ(t.ed.view.jump_line, -9999);
  t.ed.view.cur_col = cursor_column(t.ed);
  EXPECT_EQ(format_position_line(position_fields(t.ed, 0)).size(), kPositionLineLength);
}

TEST(GotoLine, InputIsAskedAgainAndEscLeaves) {
  // The empty input and the lone minus are both refused and asked again. The x does not enter the
  // number, so the third try reads 7.
  TestEditor t(30, "<Enter>-<Enter>x7<Enter>");
  goto_line(t.ed);
  EXPECT_EQ(t.ed.view.cur_line, 7);

  TestEditor esc(30, "12<Esc>");
  esc.place(3, 3, 1);
  goto_line(esc.ed);
  EXPECT_EQ(esc.ed.view.cur_line, 3);
  EXPECT_EQ(esc.screen.win_top(), 2);
}

TEST(ReturnJump, RememberedPlaceAndTheLastEdit) {
  TestEditor t(100);
  t.place(20, 5, 3);
  remember_place(t.ed);
  EXPECT_EQ(t.status(1, 19), " line back ok!!    ");
  t.place(60, 12, 7);
  return_jump(t.ed);
  EXPECT_EQ(t.ed.view.cur_line, 20);
  EXPECT_EQ(t.ed.view.scr_row, 5);
  EXPECT_EQ(cursor_column(t.ed), 3);
  return_jump(t.ed);  // and back to where Alt+V was pressed
  EXPECT_EQ(t.ed.view.cur_line, 60);
  EXPECT_EQ(t.ed.view.scr_row, 12);
  EXPECT_EQ(cursor_column(t.ed), 7);
}

// A place near the document's end is shown on the bottom row rather than
// leave empty rows below the last line.
TEST(ReturnJump, NearTheEndOnTheBottomRow) {
  TestEditor t(30);
  t.place(29, 5, 1);
  remember_place(t.ed);
  t.place(2, 2, 1);
  return_jump(t.ed);
  EXPECT_EQ(t.ed.view.cur_line, 29);
  EXPECT_EQ(t.ed.view.scr_row, 23);
  // Lines count from 1, so a mark of 0 names no line and return_jump reports failure.
  t.ed.view.jump_line = 0;
  EXPECT_FALSE(return_jump(t.ed));
  EXPECT_EQ(t.status(1, 20), " line 0 ->not found ");
}

TEST(ReturnJump, LayoutFollowsIntoAndOutOfADisplay) {
  TestEditor t(30, "11<Enter>");
  t.ed.doc.line_table[10] = "\\begin{equation}";
  t.ed.doc.line_table[12] = "\\end{equation}";
  t.ed.modes.kb_layout = t.ed.modes.text_layout = 1;
  t.ed.modes.math_layout = 2;
  t.place(3, 3, 1);
  goto_line(t.ed);
  EXPECT_EQ(t.ed.modes.kb_layout, 2);
  EXPECT_EQ(t.status(67, 70), "eng ");
  return_jump(t.ed);
  EXPECT_EQ(t.ed.view.cur_line, 3);
  EXPECT_EQ(t.ed.modes.kb_layout, 1);
}

}  // namespace
