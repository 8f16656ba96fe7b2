// Cursor movement and paging. Every move keeps the window invariant: the
// window shows lines cur_line - scr_row + 1 to cur_line - scr_row + 23, and
// paging and end-of-document moves put the current line on the bottom row.
// Moves inside the window rewrite only the status row; scrolling and paging
// repaint the text rows. The vertical moves tell whether they moved: the
// keyboard layout follows the cursor into and out of math displays after
// them, which the key map's wiring adds.
#pragma once
#include <string_view>

struct Editor;

// Column 1 of the next line (scrolling on the bottom row); nothing on the
// last line.
void line_down(Editor& ed);
// Column 1 of the previous line (scrolling on the top row); nothing on
// line 1.
void line_up(Editor& ed);

void cursor_left(Editor& ed);
void cursor_right(Editor& ed);
bool cursor_up(Editor& ed);
bool cursor_down(Editor& ed);
void cursor_home(Editor& ed);
void cursor_end(Editor& ed);
bool page_up(Editor& ed);
bool page_down(Editor& ed);
void document_start(Editor& ed);  // Ctrl+Home
void document_end(Editor& ed);    // Ctrl+End
void next_word(Editor& ed);       // Alt+E

// The column of the next word's first character on `line` from column
// `col`, or 0 when the next word is on a later line.
int next_word_column(std::string_view line, int col);
