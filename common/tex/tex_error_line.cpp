#include "tex_error_line.h"

#include <charconv>

namespace {

// Where "NUMBER:" begins after the file name of a file:line message: after
// ".tex:", or for a path that TeX gives as such (an installed package, a
// file of the working directory), after its first ":" that a number and a
// ":" follow; npos when the line is no such message.
size_t number_start(std::string_view line) {
  if (const size_t tex = line.find(".tex:"); tex != std::string_view::npos) return tex + 5;
  if (!line.starts_with('/') && !line.starts_with("./")) return std::string_view::npos;
  for (size_t colon = line.find(':'); colon != std::string_view::npos; colon = line.find(':', colon + 1)) {
    size_t end = colon + 1;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
    if (end > colon + 1 && end < line.size() && line[end] == ':') return colon + 1;
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<TexErrorLine> parse_tex_error_line(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  const size_t start = number_start(line);
  if (start == std::string_view::npos) return std::nullopt;
  const char* const digits = line.data() + start;
  int number = 0;
  const auto [end, ec] = std::from_chars(digits, line.data() + line.size(), number);
  if (ec != std::errc() || end == digits || end == line.data() + line.size() || *end != ':' || number <= 0)
    return std::nullopt;
  std::string_view file = line.substr(0, start - 1), message = line.substr(size_t(end - line.data()) + 1);
  if (file.starts_with("./")) file.remove_prefix(2);
  while (!message.empty() && message.front() == ' ') message.remove_prefix(1);
  return TexErrorLine{std::string(file), number, std::string(message)};
}
