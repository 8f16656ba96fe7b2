// The position line: the last line of a saved document, "%" and 18 numbers
// right-aligned in fixed fields (six of 3 characters, twelve of 5), 79
// characters in all. It carries the cursor, block, marks, modes and
// counters from one run of the editor to the next.
#pragma once
#include <optional>
#include <string>
#include <string_view>

constexpr size_t kPositionLineLength = 79;

// The fields in their order on the line. bg_field is the colour as stored:
// the background negated, or 0.
struct PositionFields {
  int next_action = 0;
  int cur_col = 0;
  int scr_row = 0;
  int kb_layout = 0;
  int doubled_keys = 0;
  int expr_mode = 0;
  int line_count = 0;
  int cur_line = 0;
  int block_start = 0;
  int block_end = 0;
  int jump_col = 0;
  int jump_line = 0;
  int jump_row = 0;
  int brace_balance = 0;
  int env_balance = 0;
  int bg_field = 0;
  int text_layout = 0;
  int math_state = 0;
  bool operator==(const PositionFields&) const = default;
};

std::string format_position_line(const PositionFields& f);

// Whether a document's last line is taken as a position line: exactly 79
// characters, "%" in column 1 and blanks in columns 2, 5, 8, 11, 14 and 70.
bool is_position_line(std::string_view line);

// The fields of a line that is_position_line accepts; nothing when a field
// holds anything but a signed number, so that such a line stays text.
std::optional<PositionFields> parse_position_line(std::string_view line);

// The stored colour field: the background negated for a document that was
// read from its file, 0 for a new one.
int colour_field(int bg_colour, bool doc_on_disk);
// The background colour a stored colour field gives: a positive value reads
// as 2, then the absolute value is taken.
int colour_from_field(int field);
