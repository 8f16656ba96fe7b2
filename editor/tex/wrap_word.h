// Wrapping the word before the cursor in a pair of strings (Ctrl+C inline
// math, Ctrl+Y italics, Ctrl+Z parentheses), and growing a bracket just
// typed into a \left ... \right pair (Ctrl+Z).
#pragma once
#include <string_view>

struct Editor;

// Replaces the word that ends before the cursor (after one blank, if the
// cursor follows one) by prefix, word and suffix, typed with insert text.
void wrap_previous_word(Editor& ed, std::string_view prefix, std::string_view suffix);

void wrap_in_math(Editor& ed);     // Ctrl+C: "$" word "$ "
void wrap_in_italics(Editor& ed);  // Ctrl+Y: "{\it " word "\/} "

// Ctrl+Z: after "{", "[", "|" or "(" the bracket becomes a \left ... \right
// pair with the cursor between its halves; otherwise the word before the
// cursor is put in parentheses.
void grow_bracket(Editor& ed);
