/*
 * Checks the lookups behind the listing pages: a key to its position and back, a letter to the
 * start of its page, and an entry to its environment name. No match gives 0 or an empty name.
 */
#include "editor/formulas/listing_pages.h"

#include <gtest/gtest.h>

#include "typing_editor.h"

namespace {

TEST(ListingPages, LabelsOfThePagePositions) {
  struct Case {
    unsigned char key;
    int position;
  };
  const Case cases[] = {{'a', 1},  {'z', 26}, {',', 27}, {'/', 30}, {'0', 31}, {'9', 40}, {'=', 41}, {'`', 46},
                        {'A', 47}, {'W', 69}, {'X', 70}, {'Z', 72}, {'!', 73}, {'&', 78}, {'(', 79}, {'+', 82},
                        {':', 83}, {'~', 92}, {' ', 0},  {'\'', 0}, {'_', 0},  {0, 0},    {13, 0},   {0xa0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.key));
    EXPECT_EQ(label_position(c.key), c.position);
    // Position 0 means that the key is no label, so only the others are turned back into their
    // key.
    if (c.position > 0) {
      EXPECT_EQ(label_of(c.position), char(c.key));
    }
  }
}

TEST(ListingPages, ExpressionPageStartOfALetter) {
  // Each letter has 100 entries and case is ignored: 'b', the second letter, starts at 100 + 1.
  EXPECT_EQ(expression_page_start('a'), 1);
  EXPECT_EQ(expression_page_start('b'), 101);
  EXPECT_EQ(expression_page_start('B'), 101);
  EXPECT_EQ(expression_page_start('z'), 2501);
  // '@', '[', '`' and '{' stand right beside the two letter ranges and catch a bound that is off
  // by one.
  for (int none : {int('5'), int('@'), int('['), int('`'), int('{'), 0, 27, 0xa0, 0xff})
    EXPECT_EQ(expression_page_start(uint8_t(none)), 0);
}

TEST(ListingPages, EnvironmentNameOfABeginEntry) {
  struct Case {
    const char* entry;
    const char* name;
  };
  // The 20 characters include the opening brace, so "{" and a to s remain and the closing brace is
  // lost.
  const Case cases[] = {
      {"\\begin{equation}", "{equation}"},
      {"\\begin{array}{ll}", "{array}"},
      {"x \\begin{math} y", "{math}"},
      {"\\begin{abc", "{abc"},                                       // no "}" after it
      {"\\begin{abcdefghijklmnopqrstuvw}", "{abcdefghijklmnopqrs"},  // 20 kept
      {"\\item", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(environment_name(c.entry), c.name) << c.entry;
  for (const char* math : {"{displaymath}", "{eqnarray}", "{eqnarray*}", "{equation}", "{math}"})
    EXPECT_TRUE(is_math_environment(math)) << math;
  // Names match exactly, braces and case included; a star is accepted for eqnarray but not for
  // equation.
  for (const char* other : {"{array}", "{equation*}", "{Math}", ""}) EXPECT_FALSE(is_math_environment(other)) << other;
}

}  // namespace
