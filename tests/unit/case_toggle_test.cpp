#include "editor/editing/case_toggle.h"

#include <gtest/gtest.h>

#include "common/encodings/codepage.h"
#include "typing_editor.h"

namespace {

using codepage::kam_to_utf8;
using codepage::utf8_to_kam;

TEST(CasePartner, AsciiBy32AndNationalLettersThroughTheCaseLines) {
  const std::string one = utf8_to_kam("áäčôž"), two = utf8_to_kam("ÁÄČÔŽ");
  struct Case {
    const char* c;
    const char* partner;
  };
  const Case cases[] = {
      {"a", "A"}, {"Z", "z"}, {"ô", "Ô"}, {"Ô", "ô"}, {"ž", "Ž"}, {"ň", "ň"},  // in neither line
      {"5", "5"}, {"{", "{"}, {"@", "@"}, {"[", "["},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kam_to_utf8(std::string(1, case_partner(one, two, utf8_to_kam(c.c)[0]))), c.partner) << c.c;
  }
}

TEST(CasePartner, TheFirstLineIsSearchedFirst) {
  // "x" stands in both lines: the first line's partner wins.
  EXPECT_EQ(case_partner("\x81\x82", "\x82\x83", '\x82'), '\x83');
  // A line shorter than the other gives no partner past its end.
  EXPECT_EQ(case_partner("\x81\x82", "\x90", '\x82'), '\x82');
}

TEST(CaseToggle, ChangesOneCharacterOfTheCurrentLine) {
  TypingEditor t({"ôa"});
  case_toggle(t.ed, 1);
  case_toggle(t.ed, 2);
  case_toggle(t.ed, 3);  // outside the line: nothing
  case_toggle(t.ed, 0);
  EXPECT_EQ(t.line(1), "ÔA");
}

}  // namespace
