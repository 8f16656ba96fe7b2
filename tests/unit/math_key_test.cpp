/*
 * Follows math_key through its cycle: from text to inline math, on to display math at a second
 * press, and out again. Background colour tells whether math is on, while math_state tells which
 * kind, 1 for inline and 5 for display. Tests get into display math by pressing twice or by
 * setting both fields through in_display_math. Lines, cursor, layout and screen are compared after
 * the presses, since one press can change them all.
 */
#include "editor/tex/math_key.h"

#include <gtest/gtest.h>

#include "tex_typing_editor.h"

namespace {

struct MathEditor : TexTypingEditor {
  explicit MathEditor(const std::vector<std::string>& lines) : TexTypingEditor(lines) {
    // Text and math layouts differ, 4 against 2, so that a switch between them shows in kb_layout.
    ed.modes.kb_layout = ed.modes.text_layout = ed.modes.home_layout = 4;
    ed.modes.math_layout = 2;
    // Leaves plenty of room for the lines F8 opens; the test of the limit lowers it.
    ed.doc.lines_max = 3000;
    redraw_text(ed);
  }
  void f8() { math_key(ed); }
  // Display math on, as F8 twice or a listing's math environment leave it,
  // with the cursor in column `col` of line `line` on the row of its number.
  void in_display_math(int line, int col) {
    ed.modes.bg_colour = ed.modes.math_bg;
    ed.modes.math_state = 5;
    place(line, line, col);
  }
  bool math_on() const { return ed.modes.bg_colour == ed.modes.math_bg; }
};

TEST(MathKey, InlineMathOnAndOff) {
  MathEditor t({"text", "\\end{document}"});
  t.place(1, 1, 5);
  t.f8();
  EXPECT_EQ(t.line(1), "text $");
  EXPECT_TRUE(t.math_on());
  EXPECT_EQ(t.ed.modes.math_state, 1);
  EXPECT_EQ(t.ed.modes.kb_layout, 2);
  // The text layout stays 4 while the keyboard is on 2, and it is what kb_layout returns to when
  // math is left.
  EXPECT_EQ(t.ed.modes.text_layout, 4);
  // The text rows are drawn on the math background, the status row shows
  // the "$" and the math layout.
  EXPECT_EQ(t.attr(1, 2) >> 4, 4);
  EXPECT_EQ(t.attr(1, 3) >> 4, 4);
  EXPECT_EQ(t.status(15, 15), "$");
  EXPECT_EQ(t.status(67, 70), "eng ");

  t.type("x");
  t.f8();
  // Leaving inline math puts a space behind the closing "$".
  EXPECT_EQ(t.line(1), "text $x$ ");
  EXPECT_FALSE(t.math_on());
  EXPECT_EQ(t.ed.modes.kb_layout, 4);
  EXPECT_EQ(t.attr(1, 2) >> 4, 0);
  EXPECT_EQ(t.status(15, 15), " ");
  EXPECT_EQ(t.status(67, 70), "kb1 ");
}

TEST(MathKey, MathLayoutNineKeepsTheLayout) {
  MathEditor t({"", "\\end{document}"});
  t.ed.modes.math_layout = 9;
  t.f8();
  EXPECT_EQ(t.line(1), "$");
  EXPECT_EQ(t.ed.modes.kb_layout, 4);
}

TEST(MathKey, DisplayMathAndOutBelowTheCloser) {
  MathEditor t({"a", "text", "b", "\\end{document}"});
  t.place(2, 2, 5);
  t.f8();
  t.f8();
  // The second press takes the single "$" away again and opens two lines, the opener and the
  // indented closer, leaving the cursor in column 3 behind the opener.
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"a", "text ", "$$", "     $$", "b", "\\end{document}"}));
  EXPECT_EQ(t.ed.modes.math_state, 5);
  EXPECT_EQ(t.ed.view.cur_line, 3);
  EXPECT_EQ(t.ed.view.scr_row, 3);
  EXPECT_EQ(t.column(), 3);

  t.type("x");
  t.f8();
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"a", "text ", "$$x", "     $$", "", "b", "\\end{document}"}));
  EXPECT_EQ(t.ed.view.cur_line, 5);
  EXPECT_EQ(t.ed.view.scr_row, 22);
  EXPECT_EQ(t.column(), 1);
  EXPECT_FALSE(t.math_on());
  EXPECT_EQ(t.ed.modes.math_state, 0);
  EXPECT_EQ(t.ed.modes.kb_layout, 4);
}

// With the "$" in column 1 there is no text to leave above, so the opener stays on the same line
// and only the closer's line is added. Text right of the cursor, " cd" in the second case, goes
// behind the opener.
TEST(MathKey, DisplayMathFromColumnTwoAndTheTextAfterTheCursor) {
  MathEditor t({"rest", "\\end{document}"});
  t.f8();  // "$" in column 1
  t.f8();
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"$$rest", "     $$", "\\end{document}"}));
  EXPECT_EQ(t.ed.view.cur_line, 1);
  EXPECT_EQ(t.column(), 3);

  MathEditor u({"ab cd", "\\end{document}"});
  u.place(1, 1, 3);
  u.f8();
  u.f8();
  EXPECT_EQ(u.lines(), (std::vector<std::string>{"ab ", "$$ cd", "     $$", "\\end{document}"}));
}

TEST(MathKey, TheCloserMayBeTheLineBeforeTheLast) {
  MathEditor t({"$$", "x", "     $$", "\\end{document}"});
  t.in_display_math(2, 2);
  t.f8();
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"$$", "x", "     $$", "", "\\end{document}"}));
  EXPECT_EQ(t.ed.view.cur_line, 4);
  EXPECT_EQ(t.column(), 1);
}

TEST(MathKey, OutOfAnEnvironmentPairBelowItsEnd) {
  // As a listing entry leaves a math environment: math on, display state.
  MathEditor t({"a", "\\begin{equation}", "", "\\end{equation}", "b", "\\end{document}"});
  t.in_display_math(3, 1);
  t.f8();
  EXPECT_EQ(t.lines(),
            (std::vector<std::string>{"a", "\\begin{equation}", "", "\\end{equation}", "", "b", "\\end{document}"}));
  EXPECT_EQ(t.ed.view.cur_line, 5);
}

// Without a closer below, math goes off but no line opens and the cursor stays. On the last line
// of the document the press leaves math on and the state at 5.
TEST(MathKey, DisplayMathWithoutACloserOrOnTheLastLine) {
  MathEditor t({"$$", "x", "y", "\\end{document}"});
  t.in_display_math(2, 2);
  t.f8();
  EXPECT_EQ(t.ed.doc.line_count, 4);
  EXPECT_EQ(t.ed.view.cur_line, 2);
  EXPECT_EQ(t.column(), 2);
  EXPECT_FALSE(t.math_on());

  MathEditor last({"$$", "x"});
  last.in_display_math(2, 2);
  last.f8();
  EXPECT_TRUE(last.math_on());
  EXPECT_EQ(last.ed.modes.math_state, 5);
}

// The background decides before the state does: with math off, a leftover 5 must not send F8
// looking for a closer.
TEST(MathKey, AStaleDisplayStateWithMathOffOpensInlineMath) {
  MathEditor t({"$$", "x", "     $$", "text", "\\end{document}"});
  t.ed.modes.math_state = 5;
  t.place(4, 4, 5);
  t.f8();
  EXPECT_EQ(t.line(4), "text $");
  EXPECT_EQ(t.ed.doc.line_count, 5);
  EXPECT_EQ(t.ed.modes.math_state, 1);
  EXPECT_TRUE(t.math_on());
}

// Outside math a "$" just before the cursor stops F8 from opening another; inside math a "$$"
// there does the same.
TEST(MathKey, NothingAfterDollarsOutsideOrTwoInside) {
  MathEditor t({"$x$", "\\end{document}"});
  t.place(1, 1, 4);
  t.f8();
  EXPECT_EQ(t.line(1), "$x$");
  EXPECT_FALSE(t.math_on());

  MathEditor u({"$$", "\\end{document}"});
  u.ed.modes.bg_colour = u.ed.modes.math_bg;
  u.place(1, 1, 3);
  u.f8();
  EXPECT_EQ(u.lines(), (std::vector<std::string>{"$$", "\\end{document}"}));
  EXPECT_TRUE(u.math_on());
}

TEST(MathKey, LinesOpenOnlyBelowTheUsableLimit) {
  // Display math needs two lines; with room for one F8 stays in inline math.
  MathEditor t({"text", "\\end{document}"});
  // Two lines and the two that display math needs make 4, one more than the limit.
  t.ed.doc.lines_max = 3;
  t.place(1, 1, 5);
  t.f8();
  t.f8();
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"text $", "\\end{document}"}));
  EXPECT_EQ(t.ed.modes.math_state, 1);

  // Leaving display math without room stays on the line.
  MathEditor u({"$$", "x", "     $$", "\\end{document}"});
  // All 4 lines are taken, so none can open below the closer, yet math still goes off.
  u.ed.doc.lines_max = 4;
  u.in_display_math(2, 2);
  u.f8();
  EXPECT_EQ(u.ed.doc.line_count, 4);
  EXPECT_EQ(u.ed.view.cur_line, 2);
  EXPECT_FALSE(u.math_on());
}

}  // namespace
