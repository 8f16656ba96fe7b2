/*
 * Reads the block and cursor fields from a document's position line and uses them to turn a line
 * of the block export file into the editor's error argument.
 */
#include "pisar/block_lines.h"

#include <string>

#include "common/hand_over/position_line.h"
#include "pisar/utf8_copy.h"

namespace {

std::optional<PositionFields> recorded_fields(std::string_view document, const std::optional<std::string>& stored) {
  std::string line = split_position_line(document).tail;
  // The document's own position line wins; the stored one serves only when there is none.
  if (line.empty() && stored) line = *stored;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return parse_position_line(line);
}

}  // namespace

std::optional<BlockPlace> block_place(std::string_view document, const std::optional<std::string>& stored) {
  const std::optional<PositionFields> f = recorded_fields(document, stored);
  if (!f || f->block_end < f->block_start || f->block_start < 1) return std::nullopt;
  return BlockPlace{f->block_start, f->block_end, f->line_count};
}

int recorded_cursor_line(std::string_view document, const std::optional<std::string>& stored) {
  const std::optional<PositionFields> f = recorded_fields(document, stored);
  return f && f->cur_line > 0 ? f->cur_line : 0;
}

int block_error_argument(int k, int export_lines, const std::optional<BlockPlace>& place, bool chapter) {
  if (chapter) {
    // The preamble and the last line are the root's: no line of the chapter.
    if (!place) return 0;
    const int preamble = export_lines - (place->block_end - place->block_start + 1) - 1;
    return preamble < 1 || k <= preamble || k >= export_lines ? 0 : place->block_start + k - preamble - 1;
  }
  if (!place) return -k;
  const int preamble = export_lines - (place->block_end - place->block_start + 1) - 1;
  // A file that does not add up is left to the editor's own mapping.
  if (preamble < 1) return -k;
  if (k <= preamble) return k;
  if (k == export_lines) return place->doc_lines;
  return -k;
}

int count_lines(std::string_view text) {
  int lines = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A CR LF pair counts once, at its LF; a lone CR ends a line too.
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++lines;
  }
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') ++lines;
  return lines;
}
