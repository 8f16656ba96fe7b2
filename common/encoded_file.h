// Text files in either encoding, read into the code page and written back
// in their own: the edges where the programs meet UTF-8 files.
#pragma once
#include <string>
#include <string_view>

#include "text_encoding.h"
#include "text_file.h"

class EncodedReader {
 public:
  // `where` names the operation in a run-time error report.
  explicit EncodedReader(std::string where = "read", size_t buffer_size = 32768);

  // Opens the file and decides its format in a first pass over it; false
  // (errno in open_errno()) when it cannot be opened.
  bool open(const std::string& path);
  int open_errno() const { return file_.open_errno(); }
  const TextFormat& format() const { return format_; }
  bool at_eof() { return file_.at_eof(); }
  void close() { file_.close(); }

  // The next line in the code page, at most `max` characters of it, the
  // rest of the line skipped; false at the end of the file. A character of
  // a UTF-8 line that the code page lacks becomes "?", or, when `bad` is
  // given, ends the line there and is stored in `bad` (its column 0 when
  // the line had none).
  bool read_line(std::string& line, size_t max = std::string::npos, Unplaceable* bad = nullptr);

 private:
  TextReader file_;
  TextFormat format_;
  std::string raw_;
};

// A text's first bytes: the byte order mark of a UTF-8 text that had one.
void write_text_start(TextWriter& out, const TextFormat& format);
// One code-page line in `format`, with its line end.
void write_encoded_line(TextWriter& out, std::string_view line, const TextFormat& format);
