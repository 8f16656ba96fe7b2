// Remembered places: the jump mark (Alt+J sets it, Alt+V returns to it,
// Alt+G jumps to a line by number and leaves the way back in it) and the
// last-edit position, between which Alt+V toggles.
#pragma once
#include <optional>
#include <string_view>

struct Editor;

void remember_place(Editor& ed);   // Alt+J
void return_jump_key(Editor& ed);  // Alt+V
void goto_line(Editor& ed);        // Alt+G

// The return jump; false (with the line-not-found message) when the jump
// mark lies outside the document.
bool return_jump(Editor& ed);

// "line N ->not found" on the status row; no key is awaited.
void show_line_not_found(Editor& ed, int line);

// Makes `line` the current line with the cursor on `col`, shown on the
// next-to-last text row (the last one for the document's last line).
void show_found_place(Editor& ed, int line, int col);

// The number typed at "goto line->": an optional sign and one to five
// digits; nothing for anything else.
std::optional<int> parse_line_number(std::string_view text);
