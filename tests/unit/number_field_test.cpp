/*
 * Checks how number_field pads a number to a width and which texts digits_value takes, with
 * nullopt for those it refuses.
 */
#include "common/base/number_field.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The width is a minimum: 123456 in a field of 3 keeps its six digits. A minus sign uses up width,
// so -12 in 5 gets two spaces.
TEST(NumberField, RightAlignedAndWiderTakesItsRoom) {
  EXPECT_EQ(number_field(7, 3), "  7");
  EXPECT_EQ(number_field(-12, 5), "  -12");
  EXPECT_EQ(number_field(123456, 3), "123456");
}

TEST(NumberField, DigitsValueTakesOnlyWholeRunsOfDigits) {
  struct Case {
    const char* text;
    std::optional<long> want;
  };
  const Case cases[] = {
      {"0", 0},
      {"007", 7},
      {"32768", 32768},
      {"9223372036854775807", 9223372036854775807L},
      {"9223372036854775808", std::nullopt},  // past a long
      {"", std::nullopt},
      {"-5", std::nullopt},  // a sign is the caller's
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"12a", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(digits_value(c.text), c.want) << '"' << c.text << '"';
}

}  // namespace
