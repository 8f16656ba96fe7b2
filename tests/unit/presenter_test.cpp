#include "common/presenter.h"

#include <gtest/gtest.h>

#include <string>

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
  for (int fg = 0; fg < 16; ++fg)
    EXPECT_EQ(sgr_parameters(uint8_t(fg)), std::to_string(foreground[fg]) + ";40") << fg;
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
  EXPECT_EQ(presenter.present(screen), "\x1b[2;3H\x1b[0;93;44m" "á☺ ─");
}

TEST(Presenter, CellsNeverWrittenAreLeftAlone) {
  Screen screen;
  screen.goto_xy(1, 5);
  screen.write("ab");
  Presenter presenter;
  EXPECT_EQ(presenter.present(screen), "\x1b[5;1H\x1b[0;37;40mab");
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
  EXPECT_EQ(presenter.present(screen), "\x1b[10;40HXY\x1b[10;50HZ\x1b[1;1H");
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
      {0x17, "\x1b[44m"},       // background only
      {0x1E, "\x1b[93m"},       // then foreground only
      {0x4C, "\x1b[91;41m"},    // both
      {0xCC, "\x1b[5m"},        // blink on
      {0x4C, "\x1b[25m"},       // blink off
  };
  for (const auto& c : cases) {
    screen.goto_xy(1, 1);
    screen.set_attr(c.attr);
    screen.write('a');
    screen.goto_xy(1, 1);
    EXPECT_EQ(presenter.present(screen), std::string(c.sgr) + "a\x1b[1;1H") << int(c.attr);
  }
}

TEST_F(PresentedScreen, LastColumnIsFollowedByAnAbsoluteMove) {
  // Terminals differ in where the cursor stands after the last column.
  screen.goto_xy(80, 3);
  screen.write("AB");
  EXPECT_EQ(presenter.present(screen), "\x1b[3;80HA\x1b[4;1HB");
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

}  // namespace
