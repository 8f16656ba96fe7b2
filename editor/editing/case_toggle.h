// The case partner of a character: ASCII letters differ by 32, national
// letters pair up through the formula file's two letter-case lines.
#pragma once
#include <string_view>

struct Editor;

// The other case of c: an ASCII letter by 32; otherwise the character at the
// same position of the other letter-case line, the first line searched
// first; c itself when it is in neither.
char case_partner(std::string_view case_line_1, std::string_view case_line_2, char c);

// Changes the character in column `col` of the current line to its case
// partner; nothing happens for a column outside the line. The screen is
// left to the caller.
void case_toggle(Editor& ed, int col);
