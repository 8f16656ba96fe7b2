/*
 * Checks the column arithmetic of line wrapping on synthetic strings, without an editor. Choosing
 * a break column and correcting one that falls on a backslash are tested apart: the second test
 * passes its own column instead of the first function's result. Both tables build their input with
 * one helper and use 1-based columns.
 */
#include "editor/editing/break_position.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using line_wrap::backslash_adjustment;
using line_wrap::break_position;

// A work string of `length` letters with the given characters placed at
// their (1-based) columns.
std::string work(int length, const std::vector<std::pair<int, char>>& marks) {
  // The filler letter is no break character, so only the marked columns can decide the result.
  std::string s(size_t(length), 'a');
  // A column must lie in 1 to `length`; 0 would index outside the string.
  for (const auto& [col, c] : marks) s[size_t(col - 1)] = c;
  return s;
}

TEST(WrapBreakPosition, PrefersTheRightmostBlankInColumns40To79) {
  struct Case {
    const char* what;
    std::string s;
    int expected;
  };
  // Without a blank in range the rightmost other candidate wins: "}" in 50 offers 50, "_" in 72
  // offers 71, so 71 is expected.
  const Case cases[] = {
      {"blank at 60", work(90, {{60, ' '}}), 60},
      {"rightmost blank wins", work(90, {{45, ' '}, {70, ' '}}), 70},
      {"blank in 80 is not searched", work(90, {{50, ' '}, {80, ' '}}), 50},
      {"blank beats a later brace", work(90, {{50, ' '}, {70, '}'}}), 50},
      {"after a closing brace", work(90, {{65, '}'}}), 65},
      {"on a backslash", work(90, {{65, '\\'}}), 65},
      {"before a caret", work(90, {{65, '^'}}), 64},
      {"before an underscore", work(90, {{65, '_'}}), 64},
      {"before a plus", work(90, {{65, '+'}}), 64},
      {"rightmost of the others", work(90, {{50, '}'}, {72, '_'}}), 71},
      {"blank at 39 is too far left", work(90, {{39, ' '}}), 40},
      {"nothing to break at", work(90, {}), 40},
      {"blank in column 40", work(90, {{40, ' '}}), 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(break_position(c.s), c.expected);
  }
}

TEST(BackslashAdjustment, KeepsACommandWithItsBackslashesTogether) {
  struct Case {
    const char* what;
    std::string s;
    int p, expected;
  };
  // A run in 58-60 steps from 60 to 57, the first column without a backslash. The run in 48-60
  // would lead to 47, but the step ends at 60 - 10 = 50.
  const Case cases[] = {
      {"not on a backslash", work(90, {{60, '}'}}), 60, 60},
      {"one column left of a command", work(90, {{60, '\\'}}), 60, 59},
      {"over a run of backslashes", work(90, {{58, '\\'}, {59, '\\'}, {60, '\\'}}), 60, 57},
      {"not below ten columns left",
       work(90, {{48, '\\'},
                 {49, '\\'},
                 {50, '\\'},
                 {51, '\\'},
                 {52, '\\'},
                 {53, '\\'},
                 {54, '\\'},
                 {55, '\\'},
                 {56, '\\'},
                 {57, '\\'},
                 {58, '\\'},
                 {59, '\\'},
                 {60, '\\'}}),
       60, 50},
      {"discretionary hyphen goes to the blank before", work(90, {{45, ' '}, {60, '\\'}, {61, '-'}}), 60, 45},
      {"after a tie goes to the blank before", work(90, {{52, ' '}, {59, '~'}, {60, '\\'}}), 60, 52},
      {"hyphen without a blank goes to 40", work(90, {{60, '\\'}, {61, '-'}}), 60, 40},
      {"a blank in column 41 still counts", work(90, {{41, ' '}, {60, '\\'}, {61, '-'}}), 60, 41},
      {"a blank in column 40 does not", work(90, {{40, ' '}, {60, '\\'}, {61, '-'}}), 60, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(backslash_adjustment(c.s, c.p), c.expected);
  }
}

TEST(LeadingSpaces, CountsBlanksUpTo28) {
  EXPECT_EQ(leading_spaces(""), 0);
  EXPECT_EQ(leading_spaces("text"), 0);
  // Only the run before the first other character counts, so the two blanks after "x" add nothing.
  EXPECT_EQ(leading_spaces("   x  y"), 3);
  EXPECT_EQ(leading_spaces("    "), 4);
  EXPECT_EQ(leading_spaces(std::string(40, ' ') + "x"), 28);
}

}  // namespace
