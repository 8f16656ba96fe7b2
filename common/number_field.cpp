/*
 * Pads a number with blanks on the left; a minus sign counts towards the width.
 */
#include "number_field.h"

std::string number_field(int value, int width) {
  std::string digits = std::to_string(value);
  if (int(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), ' ');
  return digits;
}
