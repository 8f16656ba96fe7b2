#include "common/terminal/presenter.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <random>
#include <string>

#include "common/encodings/codepage.h"
#include "tests/unit/terminal_model.h"

namespace {

// A screen fully drawn in light grey on black and already presented.
struct PresentedScreen : testing::Test {
  PresentedScreen() {
    screen.clear_window();
    presenter.present(screen);
  }
  Screen screen;
  Presenter presenter;
};

TEST(SgrParameters, PcColoursMapToAnsiColours) {
  const int foreground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  for (int fg = 0; fg < 16; ++fg) EXPECT_EQ(sgr_parameters(uint8_t(fg)), std::to_string(foreground[fg]) + ";40") << fg;
  const int background[8] = {40, 44, 42, 46, 41, 45, 43, 47};
  for (int bg = 0; bg < 8; ++bg)
    EXPECT_EQ(sgr_parameters(uint8_t(bg << 4 | 7)), "37;" + std::to_string(background[bg])) << bg;
  EXPECT_EQ(sgr_parameters(0x9E), "93;44;5");
}

TEST(Presenter, FirstCellsSetEveryAttributeAndShowGlyphs) {
  Screen screen;
  screen.goto_xy(3, 2);
  screen.text_color(14);
  screen.text_background(1);
  screen.write(std::string{'\xa0', '\x01', '\0', '\xc4'});
  Presenter presenter;
  EXPECT_EQ(presenter.present(screen),
            "\x1b[2;3H\x1b[0;93;44m"
            "á☺ ─");
}

TEST(Presenter, CellsNeverWrittenAreLeftAlone) {
  Screen screen;
  screen.goto_xy(1, 5);
  screen.write("ab");
  Presenter presenter;
  EXPECT_EQ(presenter.present(screen), "\x1b[5H\x1b[0;37;40mab");
}

TEST_F(PresentedScreen, NothingChangedSendsNothing) {
  EXPECT_EQ(presenter.present(screen), "");
  screen.goto_xy(5, 5);
  screen.write('x');
  presenter.present(screen);
  // Writing a cell again as it was is no change.
  screen.goto_xy(5, 5);
  screen.write('x');
  EXPECT_EQ(presenter.present(screen), "");
}

TEST_F(PresentedScreen, OnlyChangedCellsAreSent) {
  screen.goto_xy(40, 10);
  screen.write("XY");
  screen.goto_xy(50, 10);
  screen.write('Z');
  screen.goto_xy(1, 1);
  // The gap between is crossed by moving forward, the cursor goes home.
  EXPECT_EQ(presenter.present(screen), "\x1b[10;40HXY\x1b[8CZ\x1b[H");
}

TEST_F(PresentedScreen, CursorMoveAloneCostsAFewBytes) {
  screen.goto_xy(70, 20);
  const std::string out = presenter.present(screen);
  EXPECT_EQ(out, "\x1b[20;70H");
  EXPECT_LT(out.size(), 16u);
}

TEST_F(PresentedScreen, AttributeChangesSendOnlyTheirPart) {
  const struct {
    uint8_t attr;
    const char* sgr;
  } cases[] = {
      {0x17, "\x1b[44m"},     // background only
      {0x1E, "\x1b[93m"},     // then foreground only
      {0x4C, "\x1b[91;41m"},  // both
      {0xCC, "\x1b[5m"},      // blink on
      {0x4C, "\x1b[25m"},     // blink off
  };
  for (const auto& c : cases) {
    screen.goto_xy(1, 1);
    screen.set_attr(c.attr);
    screen.write('a');
    screen.goto_xy(1, 1);
    EXPECT_EQ(presenter.present(screen), std::string(c.sgr) + "a\r") << int(c.attr);
  }
}

TEST_F(PresentedScreen, LastColumnIsFollowedByAnAbsoluteMove) {
  // Terminals differ in where the cursor stands after the last column.
  screen.goto_xy(80, 3);
  screen.write("AB");
  EXPECT_EQ(presenter.present(screen), "\x1b[3;80HA\x1b[4HB");
}

TEST_F(PresentedScreen, InvalidateSendsEverythingWrittenAgain) {
  screen.goto_xy(10, 10);
  screen.text_color(12);
  screen.write("red");
  Presenter fresh;
  const std::string from_nothing = fresh.present(screen);
  presenter.present(screen);
  presenter.invalidate();
  EXPECT_EQ(presenter.present(screen), from_nothing);
}

// The window's title goes when it changes, and only then; a control
// character of a file's name cannot end it early.
TEST_F(PresentedScreen, TheTitleIsSentWhenItChanges) {
  screen.set_title("praca.tex");
  EXPECT_EQ(presenter.present(screen), "\x1b]2;praca.tex\a");
  EXPECT_EQ(presenter.present(screen), "");
  screen.set_title("* zl\x1b]0;y\x07.tex");
  EXPECT_EQ(presenter.present(screen), "\x1b]2;* zl?]0;y?.tex\a");
}

// Rows that each show a line of their own, in light grey on black.
void draw_lines(Screen& screen, int first_line, int from_row = 1, int to_row = Screen::kRows) {
  screen.full_window();
  screen.set_attr(0x07);
  for (int row = from_row; row <= to_row; ++row) {
    screen.goto_xy(1, row);
    screen.clear_to_eol();
    const int line = first_line + row - from_row;
    screen.write("line " + std::to_string(line) + " " + std::string(size_t(10 + line * 7 % 40), char('a' + line % 26)));
  }
}

TEST(PresenterRowMoves, DeletedAndOpenedLinesMoveTheRowsBelowInAScrollRegion) {
  const struct {
    const char* what;
    int first_line;  // of rows 3..24 after the change
    bool opened;     // row 3 is then empty
    const char* moves;
  } cases[] = {
      {"a line deleted at row 3", 4, false, "\x1b[3;24r\x1b[3H\x1b[M\x1b[r"},
      {"a line opened at row 3", 2, true, "\x1b[3;24r\x1b[3H\x1b[L\x1b[r"},
  };
  for (const auto& c : cases) {
    Screen screen;
    draw_lines(screen, 1);
    screen.goto_xy(1, 25);
    screen.write("status row");
    ModelledTerminal t;
    t.show(screen);
    draw_lines(screen, c.first_line, 3, 24);
    if (c.opened) {
      screen.goto_xy(1, 3);
      screen.clear_to_eol();
    }
    EXPECT_EQ(t.show(screen), "") << c.what;
    EXPECT_EQ(t.sent.substr(0, std::string(c.moves).size()), c.moves) << c.what;
    // Besides the move only the one row that came in is written.
    EXPECT_LT(t.sent.size(), std::string(c.moves).size() + 40) << c.what;
  }
}

TEST(PresenterRowMoves, ARegionDownToTheLastRowNeedsNoScrollRegion) {
  Screen screen;
  draw_lines(screen, 1);
  ModelledTerminal t;
  t.show(screen);
  draw_lines(screen, 12, 10, 25);  // two lines deleted at row 10
  EXPECT_EQ(t.show(screen), "");
  EXPECT_EQ(t.sent.substr(0, 9), "\x1b[10H\x1b[2M");
  EXPECT_EQ(t.sent.find("\x1b[r"), std::string::npos);
}

TEST(PresenterRowMoves, RowsWithCellsNeverWrittenStayWhereTheyAre) {
  Screen screen;
  draw_lines(screen, 1, 1, 9);
  draw_lines(screen, 11, 11, 25);
  screen.goto_xy(1, 10);
  screen.write("half a row");  // the rest of row 10 is the terminal's own
  ModelledTerminal t;
  t.show(screen);
  draw_lines(screen, 2, 1, 9);
  draw_lines(screen, 12, 11, 25);
  EXPECT_EQ(t.show(screen), "");
  EXPECT_EQ(t.terminal.at(20, 10).ch, U'?');
}

TEST(PresenterCells, ABlankTailIsErasedAndAShortGapSentAgain) {
  Screen screen;
  draw_lines(screen, 1);
  ModelledTerminal t;
  screen.goto_xy(1, 5);
  screen.write("line 5 of the text shown here");
  t.show(screen);
  screen.goto_xy(1, 5);
  screen.clear_to_eol();
  screen.write("line 5 XY tHe text");
  screen.goto_xy(1, 1);
  EXPECT_EQ(t.show(screen), "");
  // From "line 5 of the text shown here": "XY" and "H" with the " t"
  // between them sent again, a move over "e text ", the rest erased.
  EXPECT_EQ(t.sent, "\r\x1b[7CXY tH\x1b[7C\x1b[K\x1b[H");
}

TEST(PresenterCells, AGapOfCellsNeverWrittenIsMovedOver) {
  Screen screen;
  screen.goto_xy(1, 3);
  screen.write('a');
  screen.goto_xy(3, 3);
  screen.write('b');
  ModelledTerminal t;
  t.show(screen);
  screen.goto_xy(1, 3);
  screen.write('A');
  screen.goto_xy(3, 3);
  screen.write('B');
  EXPECT_EQ(t.show(screen), "");
  EXPECT_EQ(t.sent, "\rA\x1b[CB");
  EXPECT_EQ(t.terminal.at(2, 3).ch, U'?');
}

// Random changes of the kinds the programs make: rows redrawn from a
// document that gains and loses lines, windows cleared and scrolled in
// other colours, short writes, cells left unwritten between them.
TEST(PresenterModel, EveryPresentationLooksAsAFullRepaintWould) {
  std::mt19937 random(20261223);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::vector<std::string> doc;
  for (int i = 0; i < 200; ++i) doc.push_back(std::string(size_t(pick(0, 80)), char('a' + i % 26)));
  Screen screen;
  ModelledTerminal t;
  int top = 0;
  for (int step = 0; step < 400; ++step) {
    switch (pick(0, 6)) {
      case 0:
      case 1: {  // a line deleted or opened, rows 2..24 redrawn
        const int at = top + pick(0, 22);
        if (pick(0, 1))
          doc.erase(doc.begin() + at);
        else
          doc.insert(doc.begin() + at, std::string(size_t(pick(0, 80)), char('A' + step % 26)));
        [[fallthrough]];
      }
      case 2: {  // scrolled by a few lines
        top = std::clamp(top + pick(-3, 3), 0, 150);
        screen.window(1, 2, 80, 24);
        screen.set_attr(uint8_t(pick(0, 1) ? 0x13 : 0x1B));
        for (int row = 1; row <= 23; ++row) {
          screen.goto_xy(1, row);
          screen.clear_to_eol();
          screen.write(doc[size_t(top + row - 1)].substr(0, 79));
        }
        break;
      }
      case 3: {  // a message window cleared and written
        const int left = pick(1, 60), topr = pick(2, 20);
        screen.window(left, topr, pick(left, 80), pick(topr, 25));
        screen.set_attr(uint8_t(pick(0, 255)));
        screen.clear_window();
        screen.write("zprava");
        break;
      }
      case 4: {  // a full-width window scrolled up by its last row
        const int topr = pick(2, 24);
        screen.window(1, topr, 80, pick(topr + 1, 25));
        screen.set_attr(uint8_t(pick(0, 127)));
        screen.goto_xy(1, screen.win_bottom() - topr + 1);
        screen.write("posledny riadok");
        screen.new_line();
        break;
      }
      case 5: {  // two characters a few columns apart anywhere, national
                 // letters too; row 1 gets no other writes, so cells never
                 // written stay between them
        screen.full_window();
        const int col = pick(1, 75), row = pick(0, 2) ? 1 : pick(2, 25);
        screen.set_attr(uint8_t(pick(0, 255)));
        screen.goto_xy(col, row);
        screen.write(char(pick(32, 255)));
        screen.goto_xy(col + pick(2, 4), row);
        screen.write(char(pick(32, 255)));
        break;
      }
      case 6:  // the status row
        screen.full_window();
        screen.goto_xy(1, 25);
        screen.set_attr(0x70);
        screen.write(std::to_string(pick(1, 3000)) + "  ");
        break;
    }
    screen.full_window();
    screen.goto_xy(pick(1, 80), pick(1, 25));
    const std::string diff = t.show(screen);
    ASSERT_EQ(diff, "") << "step " << step;
  }
}

}  // namespace
