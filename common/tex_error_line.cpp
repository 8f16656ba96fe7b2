/*
 * Splits a log line at ".tex:" into file, line number and message, and gives nothing unless a
 * positive number and a colon follow.
 */
#include "tex_error_line.h"

#include <charconv>

std::optional<TexErrorLine> parse_tex_error_line(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  const size_t tex = line.find(".tex:");
  if (tex == std::string_view::npos) return std::nullopt;
  const char* const digits = line.data() + tex + 5;
  int number = 0;
  const auto [end, ec] = std::from_chars(digits, line.data() + line.size(), number);
  if (ec != std::errc() || end == digits || end == line.data() + line.size() || *end != ':' || number <= 0)
    return std::nullopt;
  // In "a.tex:12: x", `tex` is 1, the file is the first 5 characters, and the message starts after
  // the second colon.
  std::string_view file = line.substr(0, tex + 4), message = line.substr(size_t(end - line.data()) + 1);
  if (file.starts_with("./")) file.remove_prefix(2);
  while (!message.empty() && message.front() == ' ') message.remove_prefix(1);
  return TexErrorLine{std::string(file), number, std::string(message)};
}
