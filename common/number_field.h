// A number right-aligned in a field of fixed width, as the status row, the
// action file and the name list's cursor file show numbers.
#pragma once
#include <string>

// A wider number takes its room.
std::string number_field(int value, int width);
