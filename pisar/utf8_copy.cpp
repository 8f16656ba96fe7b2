#include "pisar/utf8_copy.h"

#include "common/codepage.h"
#include "editor/core/position_line.h"

namespace {

bool all_lines_end_with_crlf(std::string_view text) {
  bool any = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 >= text.size() || text[i + 1] != '\n') return false;
      any = true;
      ++i;
    } else if (text[i] == '\n') {
      return false;
    }
  }
  return any;
}

}  // namespace

Utf8Copy make_utf8_copy(std::string_view kam) {
  Utf8Copy copy;
  copy.crlf = all_lines_end_with_crlf(kam);
  copy.text.reserve(kam.size() * 2);
  for (size_t i = 0; i < kam.size(); ++i) {
    if (copy.crlf && kam[i] == '\r') continue;  // always followed by LF here
    codepage::append_utf8(copy.text, codepage::to_unicode(uint8_t(kam[i])));
  }
  return copy;
}

CopyBack copy_back(std::string_view utf8, bool crlf) {
  std::string kam;
  kam.reserve(utf8.size());
  int line = 1;
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t c = 0;
    const size_t len = codepage::decode_utf8(utf8, pos, c);
    const int byte = len == 0 || c == 0xFFFD ? -1 : codepage::from_unicode(c);
    if (byte < 0) return {std::nullopt, line};
    pos += len;
    if (c == '\n') {
      if (crlf && (kam.empty() || kam.back() != '\r')) kam += '\r';
      ++line;
    }
    kam += char(byte);
  }
  return {std::move(kam), 0};
}

PositionSplit split_position_line(std::string_view kam) {
  size_t end = kam.size();
  if (end > 0 && kam[end - 1] == '\n') --end;
  if (end > 0 && kam[end - 1] == '\r') --end;
  const size_t before = kam.find_last_of("\r\n", end == 0 ? 0 : end - 1);
  const size_t start = before == std::string_view::npos || end == 0 ? 0 : before + 1;
  if (!is_position_line(kam.substr(start, end - start))) return {std::string(kam), ""};
  return {std::string(kam.substr(0, start)), std::string(kam.substr(start))};
}
