// A line of text typed into a field of a dialog.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

struct Editor;

// Reads text typed at the cursor until Enter: printable characters are
// added up to `max_chars`, Backspace takes the last one back, Esc gives up
// (no text). The field takes `width` columns from the cursor, drawn in the
// current colours; longer text shows its end, so that typing never reaches
// the edge of the window, which would scroll it.
std::optional<std::string> read_field(Editor& ed, int width, size_t max_chars);
