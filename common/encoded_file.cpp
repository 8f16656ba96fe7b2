/*
 * Reads lines into the code page and writes them back in a given format. open() settles the format
 * before the first read_line(), which then passes code-page bytes through or converts them by way
 * of raw_. When writing, write_text_start() must come before the first line.
 */
#include "encoded_file.h"

namespace {

// A UTF-8 character is at most 4 bytes: a line of `max` characters is
// found within 4 * max bytes.
constexpr size_t kMaxUtf8Bytes = 4;

}  // namespace

EncodedReader::EncodedReader(std::string where, size_t buffer_size) : file_(std::move(where), buffer_size) {}

bool EncodedReader::open(const std::string& path) {
  if (!file_.open(path)) return false;
  FormatScan scan;
  while (!scan.settled()) {
    const std::string_view chunk = file_.read_chunk();
    if (chunk.empty()) break;
    scan.feed(chunk);
  }
  format_ = scan.result();
  file_.rewind();
  // The mark is skipped here, or it would become part of the first line.
  if (format_.bom)
    for (size_t i = 0; i < kUtf8Bom.size(); ++i) file_.get();
  return true;
}

bool EncodedReader::read_line(std::string& line, size_t max, Unplaceable* bad) {
  if (format_.encoding == Encoding::CodePage) return file_.read_line(line, max);
  // npos means no limit and is kept, since multiplying it would wrap around.
  const size_t raw_max = max == std::string::npos ? max : max * kMaxUtf8Bytes;
  if (!file_.read_line(raw_, raw_max)) {
    line.clear();
    return false;
  }
  line.clear();
  if (bad)
    *bad = append_codepage(line, raw_);
  else
    append_codepage_or(line, raw_, '?');
  // The byte limit admits too many short characters: with max 80, 320 ASCII bytes arrive and are
  // cut to 80.
  if (line.size() > max) line.resize(max);
  return true;
}

void write_text_start(TextWriter& out, const TextFormat& format) {
  if (format.encoding == Encoding::Utf8 && format.bom) out.write(kUtf8Bom);
}

void write_encoded_line(TextWriter& out, std::string_view line, const TextFormat& format) {
  if (format.encoding == Encoding::CodePage) {
    out.write(line);
    out.write(line_end_bytes(format));
    return;
  }
  std::string converted;
  converted.reserve(line.size() * 2 + 2);
  append_encoded_line(converted, line, format);
  out.write(converted);
}
