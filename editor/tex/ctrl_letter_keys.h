// The Ctrl-letter keys that type words: Greek letters in math and inside
// display formulas, English word endings outside them, and six Greek
// letters everywhere.
#pragma once
#include <cstdint>
#include <string_view>

#include "common/terminal/key_source.h"

struct Editor;

// The Greek letter (with its blank) of a Ctrl-letter code, or "".
std::string_view greek_letter(uint8_t code);
// The word ending of a Ctrl-letter code outside math, or "" for a key that
// types its Greek letter everywhere.
std::string_view english_ending(uint8_t code);

// Appends `ending` and a blank to the word before the cursor: a blank
// before the cursor goes first, and so does the "e" before "ing" and "ed"
// and the "y" before "ies".
void word_ending(Editor& ed, std::string_view ending);

// The key bound to every Ctrl-letter of the two tables.
void ctrl_letter_key(Editor& ed, Key key);
