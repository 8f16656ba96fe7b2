// Brackets: the partner of the bracket under the cursor (Alt+R), the next
// bracket of the chosen kind (Alt+T), and the braces on the screen
// coloured by their depth (Alt+A).
#pragma once
#include <string_view>

class LineTable;
struct Editor;

void match_bracket_key(Editor& ed);  // Alt+R
void next_bracket_key(Editor& ed);   // Alt+T
void colour_braces(Editor& ed);      // Alt+A

// A place in the document; line 0 when nothing was found.
struct TextPlace {
  int line = 0;
  int col = 0;
  bool found() const { return line != 0; }
  bool operator==(const TextPlace&) const = default;
};

// The partner of the bracket at (line, col) among lines 1 to line_count,
// counting only brackets of its own kind; nothing when the character is no
// bracket or its partner is missing.
TextPlace matching_bracket(const LineTable& lines, int line_count, int line, int col);

// The first character of the kind's set after (line, col): "{}" for "{",
// "[]" for "[", "()" for "(", all six for "a".
TextPlace next_bracket(const LineTable& lines, int line_count, int line, int col, char kind);

std::string_view bracket_set(char kind);
