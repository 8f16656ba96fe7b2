/*
 * Turns a document name and line number into one line of text and back, and passes that line on
 * through a file that is replaced as a whole.
 */
#include "cursor_place.h"

#include <charconv>
#include <cstdlib>

#include "common/base/dos_error.h"
#include "common/files/replacing_file.h"
#include "common/files/text_file.h"

std::string format_cursor_place(const CursorPlace& place) {
  return std::to_string(place.line) + " " + place.doc_name + "\n";
}

std::optional<CursorPlace> parse_cursor_place(std::string_view text) {
  // The line end is written last, so text without it is refused as incomplete.
  if (!text.ends_with('\n')) return std::nullopt;
  text.remove_suffix(1);
  // Only the first blank divides, so the name may hold blanks: "12 my file.tex\n" gives 12 and "my
  // file.tex".
  const size_t blank = text.find(' ');
  if (blank == std::string_view::npos || blank + 1 == text.size()) return std::nullopt;
  int line = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + blank, line);
  // The digits must reach the blank, which refuses "12x name".
  if (ec != std::errc() || end != text.data() + blank || line < 1) return std::nullopt;
  return CursorPlace{std::string(text.substr(blank + 1)), line};
}

void hand_over_cursor_place(const CursorPlace& place) {
  const char* const file = std::getenv(kCursorFileVariable);
  if (file == nullptr || *file == '\0') return;
  try {
    ReplacingFile out(file, "cursor place", 4096, ReplacingFile::Target::Name);
    out.out().write(format_cursor_place(place));
    out.commit();
  } catch (const RuntimeError&) {
  }
}

std::optional<CursorPlace> read_cursor_place(const std::string& file) {
  const std::optional<std::string> text = read_whole_file(file);
  return text ? parse_cursor_place(*text) : std::nullopt;
}
