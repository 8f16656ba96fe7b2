/*
 * Infers the refusal from the document alone: a position line rules it out, otherwise the first
 * line of 80 characters or more proves it.
 */
#include "pisar/long_line_refusal.h"

#include "common/encodings/codepage.h"
#include "common/files/text_file.h"
#include "pisar/utf8_copy.h"

namespace {

constexpr size_t kLongLine = 80;

// Characters of a line: UTF-8 sequences count once, other bytes once each.
size_t line_length(std::string_view line) {
  size_t count = 0;
  for (size_t pos = 0; pos < line.size(); ++count) {
    char32_t c = 0;
    const size_t len = codepage::decode_utf8(line, pos, c);
    // An undecodable byte has length 0; stepping over it as one character keeps the loop moving.
    pos += len == 0 ? 1 : len;
  }
  return count;
}

}  // namespace

bool refused_for_long_line(std::string_view document) {
  if (!split_position_line(document).tail.empty()) return false;
  while (!document.empty()) {
    if (line_length(take_line(document)) >= kLongLine) return true;
  }
  return false;
}
