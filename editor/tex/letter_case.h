// Changing letters already in the document: the case of a letter (Alt+Q),
// of a word (Alt+W) and of the word before the cursor (F7), and the
// keyboard form of the word before the cursor (Ctrl+F3), between the kb1
// layout's characters and ASCII.
#pragma once
#include <string_view>

struct Editor;

void toggle_letter(Editor& ed);       // Alt+Q: one letter, then to the next word
void toggle_word(Editor& ed);         // Alt+W: to the next blank or "\", then to the next word
void toggle_word_before(Editor& ed);  // F7: the word before the cursor, then a blank
void switch_word_form(Editor& ed);    // Ctrl+F3: the word before the cursor, kb1 <-> ASCII

// The first column of the walk leftwards from column x - 1 that F7 and
// Ctrl+F3 make: column x - 1 always belongs to it, and the walk stops
// after column 1 or before a character of `stops`.
int walk_start(std::string_view line, int x, std::string_view stops);

// Where Alt+Q goes after changing the letter at col - 1: the column after
// the next blank at or after col, or 0 for the next line (no blank, or the
// blank ends the line).
int after_next_blank(std::string_view line, int col);

// Where Alt+W goes after changing a word up to column `stop` (a blank or
// "\" inside the line): the next character that is not a blank, or 0 for
// the next line.
int after_word_end(std::string_view line, int stop);

// The other form of c for Ctrl+F3: a kb1 character of the keys "-", "/",
// "0" to "9", "=", "[", "]" (in this order) becomes the key's ASCII
// character, and that ASCII character becomes the kb1 one. A key past the
// end of a short table has no kb1 character.
char kb1_other_form(std::string_view kb1_table, char c);
