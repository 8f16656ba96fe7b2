// A line of text typed into a field of a dialog.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct Editor;

// Reads text typed at the cursor until Enter: printable characters are
// added up to `max_chars`, Backspace takes the last one back, Esc gives up
// (no text). The field takes `width` columns from the cursor, drawn in the
// current colours; longer text shows its end, so that typing never reaches
// the edge of the window, which would scroll it.
std::optional<std::string> read_field(Editor& ed, int width, size_t max_chars);

// A file name typed in a field (in the code page) as the file system names
// files, in UTF-8, as names from the command line and the directory are.
std::string typed_file_name(std::string_view typed);
