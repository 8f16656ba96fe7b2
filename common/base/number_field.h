// Numbers in text: right-aligned in a field of fixed width, as the status
// row, the action file and the name list's cursor file show them, and the
// value of a run of digits, which every reader of a number with a sign or
// a frame of its own takes its digits with.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// A wider number takes its room.
std::string number_field(int value, int width);

// The number that `digits` spells, the whole text: nothing when it is
// empty, holds anything but the digits 0-9 (a sign too), or is past what
// a long holds.
std::optional<long> digits_value(std::string_view digits);
