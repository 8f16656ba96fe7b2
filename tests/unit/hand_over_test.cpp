#include "common/hand_over.h"

#include <gtest/gtest.h>

namespace {

// What the editor writes, the driver reads back whole.
TEST(HandOver, TheActionFileRoundTrip) {
  const ActionFile a{next_action::TypesetBlock, doc_origin::NewName, "kapitoly/my \"x\" doc.tex", "&rest of the line", "hladane", "clip"};
  const std::string text = format_action_file(a);
  EXPECT_EQ(text, "   5   3\r\nkapitoly/my \"x\" doc.tex\r\n&rest of the line\r\nhladane\r\nclip\r\n");
  EXPECT_EQ(parse_action_file(text), a);
}

TEST(HandOver, TheActionFileAsOtherProgramsMayLeaveIt) {
  const auto lf = parse_action_file("   5   1\ndir/sub.tex\n");
  ASSERT_TRUE(lf.has_value());
  EXPECT_EQ(lf->next_action, next_action::TypesetBlock);
  EXPECT_EQ(lf->doc_origin, 1);
  EXPECT_EQ(lf->doc_name, "dir/sub.tex");

  const auto only_code = parse_action_file("  23");
  ASSERT_TRUE(only_code.has_value());
  EXPECT_EQ(only_code->next_action, next_action::Help);
  EXPECT_EQ(only_code->doc_name, "");

  for (const char* bad : {"", "\r\nname\r\n", "  xx   1\r\nname\r\n"}) EXPECT_FALSE(parse_action_file(bad)) << bad;

  // The editor takes the carried lines whatever line 1 holds.
  bool coded = true;
  const ActionFile carried = read_action_lines("xx\r\nname\r\n&tail\r\nhladane\r\nclip\r\n", coded);
  EXPECT_FALSE(coded);
  EXPECT_EQ(carried.last_search, "hladane");
  EXPECT_EQ(carried.clip, "clip");
}

}  // namespace
