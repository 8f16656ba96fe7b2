#include "key_source.h"

#include <cstring>

namespace scan {
uint8_t alt_letter(char c) {
  // The PC scan codes follow the rows of the keyboard.
  static const char* const kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static const uint8_t kFirst[] = {16, 30, 44};
  const char lower = ascii::to_lower(c);
  for (int r = 0; r < 3; ++r)
    if (const char* p = std::strchr(kRows[r], lower); p && lower) return uint8_t(kFirst[r] + (p - kRows[r]));
  return 0;
}
}  // namespace scan

Key read_key(KeySource& keys) {
  Key k;
  k.ch = keys.read_code();
  if (k.ch == 0) k.scan = keys.read_code();
  return k;
}
