#include "editor/navigation/brackets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/core/editor.h"
#include "editor_fixture.h"

namespace {

// An editor whose document is `lines`.
struct TextEditor : TestEditor {
  explicit TextEditor(const std::vector<std::string>& lines) : TestEditor(0) {
    for (size_t i = 0; i < lines.size(); ++i) ed.doc.line_table[int(i) + 1] = lines[i];
    ed.doc.line_count = int(lines.size());
    set_text_colours(ed);
  }
};

TEST(BracketMatch, PartnersOfTheSameKind) {
  const TextEditor t({"\\frac{a}{b{c}}", "(x [y)", "z] (", "}"});
  struct Case {
    int line, col;
    TextPlace want;
  };
  const std::vector<Case> cases = {
      {1, 6, {1, 8}},  {1, 9, {1, 14}}, {1, 11, {1, 13}},  // forward on the line
      {1, 14, {1, 9}}, {1, 8, {1, 6}},                     // backward on the line
      {2, 1, {2, 6}},                                      // other kinds do not count
      {2, 4, {3, 2}},  {3, 2, {2, 4}},                     // across lines, both ways
      {3, 4, {}},      {4, 1, {}},                         // unmatched
      {1, 1, {}},      {1, 30, {}},                        // no bracket
  };
  for (const Case& c : cases)
    EXPECT_EQ(matching_bracket(t.ed.doc.line_table, t.ed.doc.line_count, c.line, c.col), c.want)
        << c.line << ":" << c.col;
}

TEST(BracketMatch, NextBracketOfTheKind) {
  const TextEditor t({"a{b}(c)", "[d]", "x"});
  struct Case {
    char kind;
    int line, col;
    TextPlace want;
  };
  const std::vector<Case> cases = {
      {'{', 1, 1, {1, 2}}, {'{', 1, 2, {1, 4}}, {'{', 1, 4, {}},     {'(', 1, 1, {1, 5}}, {'[', 1, 1, {2, 1}},
      {'[', 2, 1, {2, 3}}, {'a', 1, 4, {1, 5}}, {'a', 1, 7, {2, 1}},  // any of the six, opening or closing
      {'a', 2, 3, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(next_bracket(t.ed.doc.line_table, t.ed.doc.line_count, c.line, c.col, c.kind), c.want)
        << c.kind << " " << c.line << ":" << c.col;
}

TEST(BracketKeys, MovesAlongTheRowOrShowsTheLineNearTheBottom) {
  TextEditor t({"{a", "b}", "c"});
  t.place(1, 1, 1);
  match_bracket_key(t.ed);
  EXPECT_EQ(t.ed.view.cur_line, 2);
  EXPECT_EQ(t.ed.view.scr_row, 22);
  EXPECT_EQ(cursor_column(t.ed), 2);
  match_bracket_key(t.ed);
  EXPECT_EQ(t.ed.view.cur_line, 1);
  EXPECT_EQ(t.ed.view.scr_row, 22);

  TextEditor u({"a (b", "c"});
  u.place(1, 1, 3);
  match_bracket_key(u.ed);  // unmatched: the cursor stays
  EXPECT_EQ(u.ed.view.cur_line, 1);
  EXPECT_EQ(cursor_column(u.ed), 3);
  EXPECT_EQ(u.status(1, 8), "    1  3");  // the status row is back after the search message
  u.place(1, 1, 1);
  u.ed.settings.bracket_kind = '(';
  match_bracket_key(u.ed);  // off a bracket: the next one of the kind
  EXPECT_EQ(cursor_column(u.ed), 3);
  EXPECT_EQ(u.ed.view.scr_row, 1);
}

TEST(BracketColours, DepthAsBackgroundToTheLastLine) {
  TextEditor t({"{a{b}}}", "}"});
  t.place(1, 1, 1);
  colour_braces(t.ed);
  // Screen row r + 1 shows text row r; the background is the attribute's
  // high nibble.
  auto background = [&](int col, int row) { return t.attr(col, row + 1) >> 4; };
  EXPECT_EQ(background(1, 1), 1);
  EXPECT_EQ(background(3, 1), 2);
  EXPECT_EQ(background(5, 1), 2);
  EXPECT_EQ(background(6, 1), 1);
  EXPECT_EQ(background(7, 1), 0);
  EXPECT_EQ(background(1, 2), 7);    // below 0 the depth wraps to 255
  EXPECT_TRUE(t.attr(3, 2) & 0x08);  // braces after a "{" are bright
  EXPECT_EQ(cursor_column(t.ed), 1);
  EXPECT_EQ(t.screen.attr(), 0x03);  // the text colours again
  EXPECT_EQ(t.ed.doc.line_table[1].str(), "{a{b}}}");
}

// The rows below the document's end show nothing, whatever the line table
// holds there.
TEST(BracketColours, StopsAtTheLastLine) {
  TextEditor t({"a"});
  t.ed.doc.line_table[2] = "{{{";
  t.place(1, 1, 1);
  colour_braces(t.ed);
  EXPECT_EQ(t.screen.cell(1, 3).ch, ' ');
  EXPECT_FALSE(t.screen.written(1, 3));
}

}  // namespace
