// The page as a picture: which terminals show pictures and by what
// protocol, the view's keys, and what poppler and chafa are asked.
#include "pisar/picture_view.h"

#include <gtest/gtest.h>

namespace {

// A terminal is recognised by its names or by a set kitty value, where an empty string counts as
// not set; failing that, by its reply to the device attributes query. In that reply the first
// number is the terminal's class, and a 4 after it means Sixel: ?62;4;22 has it, ?4;1 does not.
TEST(PictureProtocol, AsTheTerminalTellsIt) {
  const struct {
    const char *term, *program, *kitty;
    const char* attributes;
    PictureProtocol protocol;
  } cases[] = {
      {"xterm-kitty", nullptr, nullptr, "", PictureProtocol::Kitty},
      {"xterm-256color", nullptr, "3", "", PictureProtocol::Kitty},
      {"xterm-256color", "iTerm.app", nullptr, "", PictureProtocol::Iterm},
      {"xterm-256color", "WezTerm", nullptr, "", PictureProtocol::Iterm},
      {nullptr, nullptr, nullptr, "\x1b[?62;4;22c", PictureProtocol::Sixel},  // xterm -ti vt340
      {nullptr, nullptr, nullptr, "\x1b[?64;1;2;4;6;9;15;18;21;22c", PictureProtocol::Sixel},
      {nullptr, nullptr, nullptr, "\x1b[?4;1c", PictureProtocol::None},  // 4 as the class, not a feature
      {nullptr, nullptr, nullptr, "\x1b[?1;2c", PictureProtocol::None},  // tmux, a VT100
      {"screen", "tmux", nullptr, "", PictureProtocol::None},
      {nullptr, nullptr, "", "", PictureProtocol::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(picture_protocol(c.term, c.program, c.kitty, c.attributes), c.protocol)
        << (c.term ? c.term : "-") << " " << (c.program ? c.program : "-") << " " << c.attributes + 1;
}

// The checks run on one view, so each depends on the keys before it. An arrow moves by a quarter
// of the window: 460 / 4 = 115 down, 800 / 4 = 200 to the right. A key that changes nothing still
// returns true, as only leaving the view returns false.
TEST(PageViewKeys, PagesZoomPanAndTheWayBack) {
  PageView v{1, 3};
  EXPECT_TRUE(next_view(v, "\x1b[5~", 800, 460));
  EXPECT_EQ(v, (PageView{1, 3}));  // no page before the first
  EXPECT_TRUE(next_view(v, "\x1b[6~", 800, 460));
  EXPECT_EQ(v.page, 2);
  next_view(v, "+", 800, 460);
  next_view(v, "\x1b[B", 800, 460);
  next_view(v, "\x1b[C", 800, 460);
  EXPECT_DOUBLE_EQ(v.zoom, 1.25);
  EXPECT_EQ(v.top, 115);
  EXPECT_EQ(v.left, 200);
  // The zoom of 1.25 is kept across the page change; only the offsets go back to 0.
  next_view(v, "\x1b[6~", 800, 460);
  EXPECT_EQ(v, (PageView{3, 3, 1.25, 0, 0})) << "a new page starts at its corner";
  next_view(v, "\x1b[6~", 800, 460);
  EXPECT_EQ(v.page, 3) << "no page after the last";
  next_view(v, "-", 800, 460);
  next_view(v, "-", 800, 460);
  EXPECT_DOUBLE_EQ(v.zoom, 1.0) << "the whole page at the least";
  next_view(v, "\x1b[D", 800, 460);
  next_view(v, "\x1b[A", 800, 460);
  EXPECT_EQ(v.left, 0);
  EXPECT_EQ(v.top, 0);
  // A lone ESC leaves the view although the arrow and page keys begin with the same byte, so
  // next_view has to be given a whole key sequence at a time.
  for (const char* key : {"q", "Q", "\x1b"}) {
    PageView w;
    EXPECT_FALSE(next_view(w, key, 800, 460)) << key;
  }
}

TEST(PageRendering, TheWindowsPixelsAndCells) {
  // An A4 page into 800 x 460 pixels: its height decides.
  EXPECT_EQ(fitting_dpi(595.276, 841.89, 800, 460, 1.0), 39);
  // Rounding comes after the zoom: 460 * 72 / 841.89 is 39.34, which gives 39, and twice that is
  // 78.68, which gives 79 and not 2 * 39 = 78.
  EXPECT_EQ(fitting_dpi(595.276, 841.89, 800, 460, 2.0), 79);
  // A file name that begins with a dash gets ./ in front, or pdftoppm would read it as an option.
  // With -singlefile no page number is added to the output name, so /t/page becomes /t/page.png.
  EXPECT_EQ(render_arguments("/usr/bin/pdftoppm", "-praca.pdf", {2, 3, 1.0, 10, 20}, 39, 800, 460, "/t/page"),
            (std::vector<std::string>{"/usr/bin/pdftoppm", "-f", "2", "-l", "2", "-r", "39", "-x", "10", "-y", "20",
                                      "-W", "800", "-H", "460", "-png", "-singlefile", "./-praca.pdf", "/t/page"}));
  // The size is in character cells here, not in pixels as for pdftoppm.
  EXPECT_EQ(
      encode_arguments("/usr/bin/chafa", "/t/page.png", PictureProtocol::Sixel, 80, 23),
      (std::vector<std::string>{"/usr/bin/chafa", "-f", "sixels", "-s", "80x23", "--animate=off", "/t/page.png"}));
  // Element 2 is the value that follows -f.
  EXPECT_EQ(encode_arguments("c", "p", PictureProtocol::Kitty, 80, 23)[2], "kitty");
  EXPECT_EQ(encode_arguments("c", "p", PictureProtocol::Iterm, 80, 23)[2], "iterm");
}

}  // namespace
