#include "pisar/viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

std::string chosen(bool graphical, bool second, std::set<std::string> installed) {
  const auto v =
      choose_viewer(viewer_candidates(graphical, second), [&](const std::string& p) { return installed.count(p) > 0; });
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
  for (const auto& c : cases) EXPECT_EQ(chosen(c.graphical, c.second, c.installed), c.want) << c.graphical << c.second;
}

TEST(Viewer, TheSecondTextViewerKeepsReadingOrderTheFirstThePageLayout) {
  // The text viewer is taken from the end of the list; without a display it is still a candidate.
  const auto first = viewer_candidates(false, false).back();
  const auto second = viewer_candidates(false, true).back();
  EXPECT_EQ(first.package, "poppler-utils");
  EXPECT_NE(std::find(first.options.begin(), first.options.end(), "-layout"), first.options.end());
  EXPECT_EQ(std::find(second.options.begin(), second.options.end(), "-layout"), second.options.end());
}

TEST(Viewer, GraphicalDisplayFromEitherVariable) {
  EXPECT_TRUE(has_graphical_display(":0", nullptr));
  EXPECT_TRUE(has_graphical_display(nullptr, "wayland-0"));
  // A variable that is set but empty counts as not set, so the other one decides.
  EXPECT_TRUE(has_graphical_display("", "wayland-0"));
  EXPECT_FALSE(has_graphical_display("", ""));
  EXPECT_FALSE(has_graphical_display(nullptr, nullptr));
}

TEST(TextPages, PagesAreNumbered) {
  // A line end before the form feed is not doubled, one that is missing is supplied, and the form
  // feed after the last page starts no new page.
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
      {"neko\u0301nec\u030cne\u0301", "nekónečné"},   {"p\u0131\u0301smena\u0301", "písmená"},
      {"l\u030c t\u030c d\u030c L\u030c", "ľ ť ď Ľ"}, {"u\u030a o\u0302 a\u0308 U\u0308 r\u0301", "ů ô ä Ü ŕ"},
      {"q\u0301 \u0301x", "q\u0301 \u0301x"},  // no such letter: left as it is
  };
  for (const auto& c : cases) EXPECT_EQ(text_pages(c.from), c.to) << c.from;
}

// The pager never breaks a word: a word TeX hyphenated at a line's end is
// whole again, and a line wider than the screen breaks at a blank.
TEST(TextPages, WordsStayWhole) {
  const std::string wide = "Lorem ipsum dolor sit amet, consectetuer adipiscing elit, sed diam nonummy sollicitudin";
  const std::string letters(85, 'x');
  const struct {
    std::string from, to;
    size_t width;
  } cases[] = {
      {"quis soll-\nicitudin magna\n", "quis sollicitudin\nmagna\n", 80},
      {"  ľúbo-\n  zvučné slovo", "  ľúbozvučné\n  slovo", 80},
      {"Česko-\nSlovensko", "Česko-\nSlovensko", 80},  // a capital: no hyphenation of TeX's
      {"strany 10-\n12", "strany 10-\n12", 80},
      {"koniec-\n--- strana 2 ---", "koniec-\n--- strana 2 ---", 80},
      {wide, "Lorem ipsum dolor sit amet, consectetuer adipiscing elit, sed diam nonummy\nsollicitudin", 80},
      {"čšťž áéíó úý", "čšťž áéíó\núý", 10},
      {letters, std::string(80, 'x') + "\n" + std::string(5, 'x'), 80},
  };
  for (const auto& c : cases) EXPECT_EQ(text_pages(c.from, c.width), c.to) << c.from;
}

// Each viewer is told the place as far as it can take it: zathura and
// okular the source line (they look the page up themselves), evince,
// mupdf and qpdfview the page, the desktop's default nothing.
TEST(Viewer, ArgumentsOpenThePdfAtThePlace) {
  const PdfPlace place{3, "/d/kapitoly/uvod.tex", 42};
  const PdfPlace page_only{3, "", 0};
  const struct {
    std::string program;
    PdfPlace place;
    std::vector<std::string> args;
  } cases[] = {
      {"zathura", place, {"--synctex-forward", "42:1:/d/kapitoly/uvod.tex", "praca.pdf"}},
      {"zathura", page_only, {"--page", "3", "praca.pdf"}},
      {"okular", place, {"--unique", "praca.pdf#src:42 /d/kapitoly/uvod.tex"}},
      {"okular", page_only, {"-p", "3", "praca.pdf"}},
      {"evince", place, {"-i", "3", "praca.pdf"}},
      {"mupdf", place, {"praca.pdf", "3"}},
      {"qpdfview", place, {"praca.pdf#3"}},
      {"xdg-open", place, {"praca.pdf"}},
      {"evince", {}, {"praca.pdf"}},
      {"zathura", {}, {"praca.pdf"}},
  };
  for (const auto& c : cases) {
    // The viewer's own options are left empty, so the expected arguments come from the place and
    // the file name alone.
    const Viewer v{c.program, {}, "", true};
    EXPECT_EQ(viewer_arguments(v, "praca.pdf", c.place), c.args) << c.program << " page " << c.place.page;
  }
}

// zathura is given the way back to the source: its inverse search runs
// the driver, the path quoted for its word splitting.
TEST(Viewer, ZathuraIsGivenTheInverseSearch) {
  const Viewer zathura{"zathura", {}, "", true};
  EXPECT_EQ(
      viewer_arguments(zathura, "praca.pdf", {}, "/usr/bin/pisar"),
      (std::vector<std::string>{"--synctex-editor-command", "'/usr/bin/pisar' --goto %{input}:%{line}", "praca.pdf"}));
  EXPECT_EQ(inverse_search_command("/home/o'neil/bin/pisar"), "'/home/o'\\''neil/bin/pisar' --goto %{input}:%{line}");
  const Viewer evince{"evince", {}, "", true};
  EXPECT_EQ(viewer_arguments(evince, "praca.pdf", {}, "/usr/bin/pisar"), (std::vector<std::string>{"praca.pdf"}));
}

TEST(Viewer, TheDesktopsDefaultByItsEntry) {
  // The match must cope with a capital letter, with text around the name and with the final line
  // end. The zathura entry also contains "mupdf", so the order in which names are tried matters.
  const struct {
    const char* entry;
    const char* program;  // "" for none
  } cases[] = {
      {"org.gnome.Evince.desktop\n", "evince"},
      {"okularApplication_pdf.desktop\n", "okular"},
      {"org.pwmt.zathura-pdf-mupdf.desktop\n", "zathura"},
      {"mupdf.desktop\n", "mupdf"},
      {"firefox.desktop\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::optional<Viewer> v = viewer_of_desktop_entry(c.entry);
    EXPECT_EQ(v ? v->program : "", c.program) << c.entry;
  }
}

TEST(TextPages, ThePagerOpensAtThePagesFirstLine) {
  const std::string pages = text_pages("one\ntwo\n\fthree\n\ffour\nfive\n\f");
  EXPECT_EQ(page_start_line(pages, 1), 1);
  EXPECT_EQ(page_start_line(pages, 2), 3);
  EXPECT_EQ(page_start_line(pages, 3), 5);
  EXPECT_EQ(page_start_line(pages, 4), 1) << "a page the text does not have";
}

}  // namespace
