// ASCII, whatever the locale says: the codes the control keys send, and
// the tests and case changes of the suite's words (commands, names,
// options), which never touch a byte above 127.
#pragma once
#include <cstdint>
#include <string_view>

namespace ascii {

constexpr uint8_t kBackspace = 8, kTab = 9, kCtrlEnter = 10, kEnter = 13, kEsc = 27, kDelete = 127;
// Ctrl with a letter (or one of @[\\]^_): the letter's code below 32.
constexpr uint8_t ctrl(char c) { return uint8_t(c & 0x1F); }

constexpr bool is_digit(int c) { return c >= '0' && c <= '9'; }
constexpr bool is_upper(int c) { return c >= 'A' && c <= 'Z'; }
constexpr bool is_lower(int c) { return c >= 'a' && c <= 'z'; }
constexpr bool is_letter(int c) { return is_upper(c) || is_lower(c); }
constexpr char to_lower(char c) { return is_upper(c) ? char(c - 'A' + 'a') : c; }
constexpr char to_upper(char c) { return is_lower(c) ? char(c - 'a' + 'A') : c; }

constexpr bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (to_lower(a[i]) != to_lower(b[i])) return false;
  return true;
}

}  // namespace ascii
