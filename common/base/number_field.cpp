/*
 * Pads numbers with blanks on the left and parses runs of digits strictly.
 */
#include "number_field.h"

#include <charconv>

#include "ascii.h"

std::string number_field(int value, int width) {
  std::string digits = std::to_string(value);
  if (int(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), ' ');
  return digits;
}

std::optional<long> digits_value(std::string_view digits) {
  // from_chars takes a leading minus, so "-5" is turned away here; "12a" fails below, where `end`
  // stops at the "a".
  if (digits.empty() || !ascii::is_digit(digits[0])) return std::nullopt;
  long value = 0;
  const char* const last = digits.data() + digits.size();
  const auto [end, ec] = std::from_chars(digits.data(), last, value);
  if (ec != std::errc() || end != last) return std::nullopt;
  return value;
}
