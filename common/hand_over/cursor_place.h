// Where the editor's cursor stood when it ended, handed to the driver so
// that the PDF can be shown at that line's page even when the document was
// not saved (its position line then tells of the last save): the document
// and the line, in the file that the environment variable
// PISAR_CURSOR_FILE names. The driver sets it for the editor it starts.
#pragma once
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* kCursorFileVariable = "PISAR_CURSOR_FILE";

struct CursorPlace {
  std::string doc_name;
  int line = 0;
  bool operator==(const CursorPlace&) const = default;
};

// "LINE NAME\n".
std::string format_cursor_place(const CursorPlace& place);
std::optional<CursorPlace> parse_cursor_place(std::string_view text);

// Writes the place to the file the variable names, if it is set. The file
// is a hint: the driver falls back on the position line without it, so a
// failure is not reported.
void hand_over_cursor_place(const CursorPlace& place);

// The place in `file`; nothing when there is none.
std::optional<CursorPlace> read_cursor_place(const std::string& file);
