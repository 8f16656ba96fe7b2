// The seven-bit accent shorthands a document may hold, turned into the
// national letters of the code page (Alt+F3): a backquote before a letter
// stands for its acute accent, a double quote for its caron, umlaut,
// circumflex or ring.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct Editor;

// The letter the pair marker + c stands for, or 0 when the marker's table
// has no entry for c (or the marker is neither "`" nor '"').
uint8_t accented_letter(char marker, char c);

// The line with its shorthands replaced: first the backquote pairs, then
// the double-quote pairs of the result. A pair after "\" (a TeX accent
// command), a pair without a table entry, and a marker that ends the line
// stay as they are.
std::string convert_accents(std::string_view line);

// Alt+F3: converts every line of the document and redraws the text.
void convert_accent_shorthands(Editor& ed);
