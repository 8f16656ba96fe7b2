#include "pisar/viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

std::string chosen(bool graphical, bool second, std::set<std::string> installed) {
  const auto v = choose_viewer(viewer_candidates(graphical, second),
                               [&](const std::string& p) { return installed.count(p) > 0; });
  return v ? v->program + (v->graphical ? " graphical" : " text") : "none";
}

TEST(Viewer, ChoiceByDisplayAndWhatIsInstalled) {
  const std::set<std::string> all = {"xdg-open", "evince", "okular", "pdftotext"};
  const struct {
    bool graphical, second;
    std::set<std::string> installed;
    const char* want;
  } cases[] = {
      {true, false, all, "xdg-open graphical"},
      {true, true, all, "evince graphical"},
      {true, true, {"okular", "xdg-open", "pdftotext"}, "okular graphical"},
      {true, true, {"xdg-open", "pdftotext"}, "xdg-open graphical"},
      {true, false, {"pdftotext"}, "pdftotext text"},  // a desktop with no viewer
      {false, false, all, "pdftotext text"},           // no display: never a window
      {false, true, all, "pdftotext text"},
      {false, false, {"xdg-open"}, "none"},
      {true, false, {}, "none"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(chosen(c.graphical, c.second, c.installed), c.want) << c.graphical << c.second;
}

TEST(Viewer, TheSecondTextViewerKeepsReadingOrderTheFirstThePageLayout) {
  const auto first = viewer_candidates(false, false).back();
  const auto second = viewer_candidates(false, true).back();
  EXPECT_EQ(first.package, "poppler-utils");
  EXPECT_NE(std::find(first.options.begin(), first.options.end(), "-layout"), first.options.end());
  EXPECT_EQ(std::find(second.options.begin(), second.options.end(), "-layout"), second.options.end());
}

TEST(Viewer, GraphicalDisplayFromEitherVariable) {
  EXPECT_TRUE(has_graphical_display(":0", nullptr));
  EXPECT_TRUE(has_graphical_display(nullptr, "wayland-0"));
  EXPECT_TRUE(has_graphical_display("", "wayland-0"));
  EXPECT_FALSE(has_graphical_display("", ""));
  EXPECT_FALSE(has_graphical_display(nullptr, nullptr));
}

TEST(TextPages, PagesAreNumbered) {
  EXPECT_EQ(text_pages("one\n\ftwo\n\fthree\f"), "one\n--- strana 2 ---\ntwo\n--- strana 3 ---\nthree");
  EXPECT_EQ(text_pages("end of line\ftwo\f"), "end of line\n--- strana 2 ---\ntwo");
  EXPECT_EQ(text_pages(""), "");
}

// Letters as the stock fonts give them: the base letter and a combining
// accent, "í" with a dotless i.
TEST(TextPages, AccentsJoinTheirLetters) {
  const struct {
    const char* from;
    const char* to;
  } cases[] = {
      {"neko\u0301nec\u030cne\u0301", "nekónečné"},
      {"p\u0131\u0301smena\u0301", "písmená"},
      {"l\u030c t\u030c d\u030c L\u030c", "ľ ť ď Ľ"},
      {"u\u030a o\u0302 a\u0308 U\u0308 r\u0301", "ů ô ä Ü ŕ"},
      {"q\u0301 \u0301x", "q\u0301 \u0301x"},  // no such letter: left as it is
  };
  for (const auto& c : cases) EXPECT_EQ(text_pages(c.from), c.to) << c.from;
}

}  // namespace
