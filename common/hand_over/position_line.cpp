#include "common/hand_over/position_line.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#include "common/base/number_field.h"

namespace {

constexpr int kFieldCount = 18;
constexpr int kNarrowFields = 6;  // fields 1-6 are 3 wide, the rest 5

int field_width(int index) { return index < kNarrowFields ? 3 : 5; }

// Fields 1-5 and 17 keep their first column blank, which the recognition
// rule tests; the others may fill their whole width.
constexpr int kTextLayoutField = 16;
int digits_allowed(int index) {
  const bool blank_first = index < kNarrowFields - 1 || index == kTextLayoutField;
  return field_width(index) - (blank_first ? 1 : 0);
}

// A value kept within what its field can show, sign included, so that a
// saved position line always has its 79 characters and its blanks.
int fitting_value(int value, int index) {
  int largest = 1;
  for (int i = 0; i < digits_allowed(index); ++i) largest *= 10;
  return std::clamp(value, -(largest / 10 - 1), largest - 1);
}

// The fields in line order, for a const or a changeable record.
template <class Fields>
auto fields_of(Fields& f) {
  using Pointer = decltype(&f.next_action);
  return std::array<Pointer, kFieldCount>{
      &f.next_action, &f.cur_col,       &f.scr_row,     &f.kb_layout, &f.doubled_keys, &f.expr_mode,
      &f.line_count,  &f.cur_line,      &f.block_start, &f.block_end, &f.jump_col,     &f.jump_line,
      &f.jump_row,    &f.brace_balance, &f.env_balance, &f.bg_field,  &f.text_layout,  &f.math_state};
}

// A field's text as a number: blanks, then an optional sign and digits.
std::optional<int> parse_field(std::string_view text) {
  size_t p = text.find_first_not_of(' ');
  if (p == std::string_view::npos) return std::nullopt;
  bool negative = false;
  if (text[p] == '-' || text[p] == '+') negative = text[p++] == '-';
  const std::optional<long> value = digits_value(text.substr(p));
  if (!value || *value > INT_MAX) return std::nullopt;
  return negative ? -int(*value) : int(*value);
}

}  // namespace

std::string format_position_line(const PositionFields& f) {
  std::string line = "%";
  int index = 0;
  for (const int* value : fields_of(f)) {
    const std::string digits = std::to_string(fitting_value(*value, index));
    const size_t width = size_t(field_width(index++));
    if (digits.size() < width) line.append(width - digits.size(), ' ');
    line += digits;
  }
  return line;
}

bool is_position_line(std::string_view line) {
  if (line.size() != kPositionLineLength || line[0] != '%') return false;
  for (const size_t col : {2, 5, 8, 11, 14, 70})
    if (line[col - 1] != ' ') return false;
  return true;
}

std::optional<PositionFields> parse_position_line(std::string_view line) {
  if (!is_position_line(line)) return std::nullopt;
  PositionFields f;
  size_t at = 1;
  int index = 0;
  for (int* value : fields_of(f)) {
    const size_t width = size_t(field_width(index++));
    const std::optional<int> number = parse_field(line.substr(at, width));
    if (!number) return std::nullopt;
    *value = *number;
    at += width;
  }
  return f;
}

int colour_field(int bg_colour, bool doc_on_disk) { return doc_on_disk ? -bg_colour : 0; }

int colour_from_field(int field) { return field > 0 ? 2 : std::abs(field); }
