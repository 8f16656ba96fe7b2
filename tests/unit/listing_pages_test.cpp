/*
 * Checks the lookups behind the listing pages and then one insertion made through the editor
 * itself. The lookup tests are tables of an input and its expected result: a key to its position
 * and back, a letter to its first entry, a begin entry to its environment name. The last test
 * types Alt-free scripted keys into an editor at the bottom of its window and looks at the text,
 * the cursor and the math state they leave.
 */
#include "editor/formulas/listing_pages.h"

#include <gtest/gtest.h>

#include "editor/top/main_loop.h"
#include "typing_editor.h"

namespace {

TEST(ListingPages, LabelsOfThePagePositions) {
  struct Case {
    unsigned char key;
    int position;
  };
  const Case cases[] = {{'a', 1},  {'z', 26},  {',', 27}, {'/', 30}, {'0', 31},  {'9', 40}, {'=', 41},
                        {'`', 46}, {'A', 47},  {'W', 69}, {'X', 70}, {'Z', 72},  {'!', 73}, {'&', 78},
                        {'(', 79}, {'+', 82},  {':', 83}, {'~', 92}, {' ', 0},   {'\'', 0}, {'_', 0},
                        {0, 0},    {13, 0},    {0xa0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.key));
    // Position 0 means that the key labels nothing, as for a space or 0xa0.
    EXPECT_EQ(label_position(c.key), c.position);
    if (c.position > 0) {
      EXPECT_EQ(label_of(c.position), char(c.key));
    }
  }
}

TEST(ListingPages, ExpressionPageStartOfALetter) {
  // Each letter owns 100 entries and its case is ignored: 'z' is the 26th, so its page starts at
  // 25 * 100 + 1 = 2501.
  EXPECT_EQ(expression_page_start('a'), 1);
  EXPECT_EQ(expression_page_start('b'), 101);
  EXPECT_EQ(expression_page_start('B'), 101);
  EXPECT_EQ(expression_page_start('z'), 2501);
  // '@', '[', '`' and '{' are the direct neighbours of the two letter ranges, so a bound that is
  // off by one shows here.
  for (int none : {int('5'), int('@'), int('['), int('`'), int('{'), 0, 27, 0xa0, 0xff}) EXPECT_EQ(expression_page_start(uint8_t(none)), 0);
}

TEST(ListingPages, EnvironmentNameOfABeginEntry) {
  struct Case {
    const char* entry;
    const char* name;
  };
  const Case cases[] = {
      {"\\begin{equation}", "{equation}"},
      {"\\begin{array}{ll}", "{array}"},
      {"x \\begin{math} y", "{math}"},
      {"\\begin{abc", "{abc"},                                  // no "}" after it
      {"\\begin{abcdefghijklmnopqrstuvw}", "{abcdefghijklmnopqrs"},  // 20 kept
      {"\\item", ""},
  };
  // The name keeps its opening brace, which counts among the 20 characters kept: "{" and the 19
  // letters a to s.
  for (const Case& c : cases) EXPECT_EQ(environment_name(c.entry), c.name) << c.entry;
  for (const char* math : {"{displaymath}", "{eqnarray}", "{eqnarray*}", "{equation}", "{math}"})
    EXPECT_TRUE(is_math_environment(math)) << math;
  for (const char* other : {"{array}", "{equation*}", "{Math}", ""}) EXPECT_FALSE(is_math_environment(other)) << other;
}

// A pair inserted on the bottom row keeps its second line on the window.
TEST(ListingPages, PairOnTheBottomRowMovesTheWindow) {
  std::vector<std::string> lines(30, "text");
  TypingEditor t(lines, "<Esc>a");
  t.ed.pairing_switch = 'y';
  t.place(30, 23, 5);
  while (!t.keys.finished()) main_loop_pass(t.ed);
  EXPECT_EQ(t.ed.line_count, 32);
  // The cursor stays on the opening line, now on row 22, because its partner needs row 23.
  EXPECT_EQ(t.ed.cur_line, 31);
  EXPECT_EQ(t.ed.scr_row, 22);
  EXPECT_EQ(t.text_row(22), "\\begin{equation}");
  EXPECT_EQ(t.text_row(23), "\\end{equation}");
  // "\begin{equation}" has 16 characters, so the cursor stands just after it.
  EXPECT_EQ(t.column(), 17);
  EXPECT_TRUE(t.ed.modified);
  EXPECT_EQ(t.ed.env_balance, 0);
  EXPECT_EQ(t.ed.bg_colour, t.ed.math_bg);
}

}  // namespace
