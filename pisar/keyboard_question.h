// Which letters the user's keyboard types: asked once, when pisar makes the
// user's formula file (and again with -k), and kept as the starting
// layout on the formula file's settings line.
#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* kKeyboardQuestion =
    "Co pise tvoja klavesnica? (klavesnica pre editor; zmenis neskor: pisar -k)\n"
    "  1 = pismena, ako ich dava rozlozenie systemu (slovenske, ceske alebo ine)\n"
    "  2 = americka klavesnica, na ktorej editor rozlozi slovenske pismena (kb1)\n"
    "Volba 1 alebo 2: ";

// The editor's layout for an answer: 1 the keys as they come (eng), 2 the
// Slovak letters placed on a US keyboard (kb1); nothing for any other.
std::optional<int> layout_for_answer(std::string_view answer);

// The formula file's text with `layout` as the starting layout of its
// settings line (line 287, column 35); the text as it is when that line
// is not a settings line.
std::string with_start_layout(std::string_view formula, int layout);

// Asks on `out` and reads the answer from `in` until it is 1 or 2;
// nothing when the input ends.
std::optional<int> ask_keyboard(std::FILE* in, std::FILE* out);

// Whether the user can be asked: standard input and output are a terminal.
bool can_ask_user();
