#include "editor/tex/display_math.h"

#include <gtest/gtest.h>

#include "common/terminal/key_source.h"
#include "document_lines.h"
#include "typing_editor.h"

namespace {

TEST(DisplayMath, OpenersAndClosers) {
  struct Case {
    const char* line;
    bool opener, closer;
  };
  const Case cases[] = {
      {"\\begin{displaymath}", true, false},
      {"\\begin{eqnarray}", true, false},
      {"\\begin{eqnarray*} x", true, false},
      {"\\begin{equation}\\label{e}", true, false},
      {"\\begin{math}", true, false},
      {"$$", true, false},
      {"$$ x = y $$", true, false},  // the opener test comes first
      {"\\end{displaymath}", false, true},
      {"\\end{eqnarray}", false, true},
      {"\\end{eqnarray*}", false, true},
      {"\\end{equation}.", false, true},
      {"\\end{math}", false, true},
      {"     $$", false, true},
      {"x = y$$", false, true},
      {"  \\begin{equation}", false, false},  // only at the line's start
      {"\\begin{itemize}", false, false},
      {"\\end{itemize}", false, false},
      {"$x$", false, false},
      {"$$.", true, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_display_opener(c.line), c.opener) << c.line;
    EXPECT_EQ(is_display_closer(c.line), c.closer) << c.line;
  }
}

const std::vector<std::string> kDocument = {
    "\\documentclass{article}",  // 1
    "\\begin{document}",         // 2
    "Text before.",              // 3
    "\\begin{equation}",         // 4
    "  x = 1",                   // 5
    "\\end{equation}",           // 6
    "Text after.",               // 7
    "$$",                        // 8
    "  y",                       // 9
    "     $$",                   // 10
    "\\end{document}",           // 11
};

TEST(DisplayMath, DisplayBelowTheCursor) {
  const LineTable lines = document_lines(kDocument);
  const int n = int(kDocument.size());
  // Inside a display the first line below that decides is its closer.
  for (int line : {4, 5, 8, 9}) EXPECT_TRUE(display_below(lines, n, line)) << line;
  // Above a display its opener decides; on a closer the next display's
  // opener does; after the last display nothing does.
  for (int line : {1, 3, 6, 7, 10, 11}) EXPECT_FALSE(display_below(lines, n, line)) << line;
  // The last line is not looked at.
  const LineTable open_end = document_lines({"a", "b", "\\end{equation}"});
  EXPECT_FALSE(display_below(open_end, 3, 1));
  EXPECT_TRUE(display_below(open_end, 4, 1));
}

TEST(DisplayMath, LooksAtMostAHundredLinesAhead) {
  std::vector<std::string> text(200, "text");
  text[100] = "\\end{equation}";  // line 101
  const LineTable lines = document_lines(text);
  EXPECT_TRUE(display_below(lines, 200, 2));   // line 101 is the 99th after
  EXPECT_FALSE(display_below(lines, 200, 1));  // line 101 is just out of reach
}

TEST(DisplayMath, InDisplayMathInMathModeOrInsideADisplay) {
  TypingEditor t(kDocument);
  t.ed.view.cur_line = 5;
  EXPECT_TRUE(in_display_math(t.ed));
  t.ed.view.cur_line = 3;
  EXPECT_FALSE(in_display_math(t.ed));
  t.ed.modes.bg_colour = 4;
  EXPECT_TRUE(in_display_math(t.ed));
}

TEST(DisplayMath, LayoutFollowsTheCursor) {
  const LineTable lines = document_lines(kDocument);
  const int n = int(kDocument.size()), math = 2;
  struct Case {
    int line;
    Layouts before, after;
  };
  const Case cases[] = {
      {4, {4, 4}, {2, 4}},  // onto the opener: the math layout, the text one kept
      {5, {4, 4}, {2, 4}},  // into the body
      {6, {4, 4}, {2, 4}},  // on the closer
      {4, {2, 4}, {2, 4}},  // already in the math layout
      {3, {2, 4}, {4, 4}},  // above the opener: back to the text layout
      {7, {2, 4}, {4, 4}},
      {11, {2, 4}, {4, 4}},  // nothing decides: back to the text layout
      {3, {1, 1}, {1, 1}},
      // Outside the math layout the text is being typed already: a text
      // layout from before the last switch does not take over.
      {3, {4, 2}, {4, 2}},
      {11, {4, 2}, {4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(follow_layout(lines, n, c.line, c.before, math), c.after);
  }
}

TEST(DisplayMath, FollowMathLayoutShowsTheLayoutWord) {
  TypingEditor t(kDocument);
  t.ed.modes.math_layout = 2;
  t.ed.modes.kb_layout = t.ed.modes.text_layout = 4;
  t.place(5, 5, 1);
  follow_math_layout(t.ed);
  EXPECT_EQ(t.status(67, 70), "eng ");
  EXPECT_EQ(t.ed.modes.text_layout, 4);
  t.place(3, 3, 1);
  follow_math_layout(t.ed);
  EXPECT_EQ(t.status(67, 70), "kb1 ");

  // Math layout 9 keeps whatever layout is active.
  t.ed.modes.math_layout = 9;
  t.place(5, 5, 1);
  follow_math_layout(t.ed);
  EXPECT_EQ(t.ed.modes.kb_layout, 4);
}

}  // namespace
