// The prefix keys of the layouts other than layout 1: the backquote and ";"
// choose the character of the next key from the grave-key or the
// semicolon-key table of the formula file.
#pragma once
#include <string_view>

struct Editor;

// Marks the cursor's place, reads one key and types the character that
// `table` (indexed by key code - 31) gives for it. A control key gives the
// prefix key itself, an extended key the table's entry for the prefix key.
void prefix_key(Editor& ed, std::string_view table, char prefix);

// The character a key chosen after the prefix key stands for. Codes past
// the end of the table type themselves.
char prefix_choice(std::string_view table, char prefix, bool extended, unsigned char code);
