#include "common/hand_over/position_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

PositionFields sample() {
  PositionFields f;
  f.next_action = 11;
  f.cur_col = 80;
  f.scr_row = 23;
  f.kb_layout = 1;
  f.doubled_keys = 1;
  f.expr_mode = 0;
  f.line_count = 3000;
  f.cur_line = 2999;
  f.block_start = 0;
  f.block_end = -1;
  f.jump_col = 1;
  f.jump_line = 1;
  f.jump_row = 23;
  f.brace_balance = -12;
  f.env_balance = 3;
  f.bg_field = -4;
  f.text_layout = 2;
  f.math_state = 5;
  return f;
}

TEST(PositionLine, FormatsEveryFieldInItsColumns) {
  const std::string line = format_position_line(sample());
  EXPECT_EQ(line, "% 11 80 23  1  1  0 3000 2999    0   -1    1    1   23  -12    3   -4    2    5");
  EXPECT_EQ(line.size(), kPositionLineLength);
  EXPECT_TRUE(is_position_line(line));
}

TEST(PositionLine, ParseGivesBackWhatWasFormatted) {
  const PositionFields f = sample();
  EXPECT_EQ(parse_position_line(format_position_line(f)), f);
  PositionFields zero;
  EXPECT_EQ(parse_position_line(format_position_line(zero)), zero);
}

// A last line is a position line only with length 79, "%" in column 1 and
// blanks in columns 2, 5, 8, 11, 14 and 70.
TEST(PositionLine, RecognitionRule) {
  const std::string good = format_position_line(sample());
  auto with = [&](size_t col, char c) {
    std::string s = good;
    s[col - 1] = c;
    return s;
  };
  const struct {
    std::string line;
    bool taken;
  } cases[] = {
      {good, true},
      {good.substr(0, 78), false},
      {good + " ", false},
      {with(1, '#'), false},
      {with(2, '1'), false},
      {with(5, '1'), false},
      {with(8, '1'), false},
      {with(11, '1'), false},
      {with(14, '1'), false},
      {with(70, 'x'), false},
      {with(17, '9'), true},  // column 17 is not one of the tested blanks
      {"%" + std::string(78, ' '), true},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_position_line(c.line), c.taken) << '"' << c.line << '"';
}

// A line that passes the rule but holds words in its fields is text: it is
// not read as numbers and not removed from the document.
TEST(PositionLine, FieldsThatAreNoNumbersLeaveTheLineAsText) {
  EXPECT_FALSE(parse_position_line("%" + std::string(78, ' ')));
  std::string words = "%  a" + std::string(75, ' ');
  ASSERT_TRUE(is_position_line(words));
  EXPECT_FALSE(parse_position_line(words));
  std::string sign_only = format_position_line(sample());
  sign_only.replace(19, 5, "    -");
  EXPECT_FALSE(parse_position_line(sign_only));
  std::string inner_blank = format_position_line(sample());
  inner_blank.replace(19, 5, " 3 00");
  EXPECT_FALSE(parse_position_line(inner_blank));
}

// A value too wide for its field is written as the nearest one that fits,
// so that the line keeps its 79 characters and is recognised again.
TEST(PositionLine, ValuesTooWideForTheirFieldsAreKeptWithinThem) {
  const struct {
    int PositionFields::*field;
    int value;
    int written;
  } cases[] = {
      {&PositionFields::next_action, 100, 99},         {&PositionFields::doubled_keys, -10, -9},
      {&PositionFields::doubled_keys, 11, 11},         {&PositionFields::kb_layout, 123, 99},
      {&PositionFields::expr_mode, -1234, -99},        {&PositionFields::expr_mode, 1234, 999},
      {&PositionFields::brace_balance, -10000, -9999}, {&PositionFields::brace_balance, 123456, 99999},
      {&PositionFields::env_balance, -20000, -9999},   {&PositionFields::text_layout, 12345, 9999},
      {&PositionFields::text_layout, -12345, -999},    {&PositionFields::math_state, -100000, -9999},
  };
  for (const auto& c : cases) {
    PositionFields f = sample();
    f.*c.field = c.value;
    const std::string line = format_position_line(f);
    SCOPED_TRACE(line);
    EXPECT_EQ(line.size(), kPositionLineLength);
    const std::optional<PositionFields> back = parse_position_line(line);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back).*c.field, c.written);
  }
}

TEST(PositionLine, ColourFieldIsStoredNegated) {
  EXPECT_EQ(colour_field(4, true), -4);
  EXPECT_EQ(colour_field(4, false), 0);
  EXPECT_EQ(colour_field(0, true), 0);
  EXPECT_EQ(colour_from_field(-4), 4);
  EXPECT_EQ(colour_from_field(0), 0);
  EXPECT_EQ(colour_from_field(5), 2);
}

}  // namespace
