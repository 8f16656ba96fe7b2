// The line clip: a piece of one line, taken character by character
// (Alt+L) or as the whole line (Alt+K), and typed in anywhere (Alt+I). Its
// text passes to the next run in the action file.
#pragma once
#include <cstddef>
#include <string_view>

struct Editor;

void extend_line_clip(Editor& ed);  // Alt+L
void take_whole_line(Editor& ed);   // Alt+K
void insert_line_clip(Editor& ed);  // Alt+I

// How many characters of a clip longer than 60 are typed first: up to the
// first blank or "\" from the 40th to the 59th character, or 59 when there
// is none.
size_t clip_first_piece(std::string_view clip);
