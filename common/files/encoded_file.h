// Text files in either encoding, read into the code page and written back
// in their own: the edges where the programs meet UTF-8 files.
#pragma once
#include <string>
#include <string_view>

#include "common/encodings/text_encoding.h"
#include "text_file.h"

class EncodedReader {
 public:
  // `where` names the operation in a run-time error report.
  explicit EncodedReader(std::string where = "read", size_t buffer_size = 32768);

  // Opens the file and decides its format in a first pass over it; false
  // (errno in open_errno()) when it cannot be opened. The plain way for a
  // file read as it comes (a file to insert, a log).
  bool open(const std::string& path);
  // Opens the file judging its format by its first bytes, so that it is
  // read only once: a text that may be UTF-8 is read as UTF-8 and checked
  // line by line. confirm_format() then tells whether that held.
  bool open_unscanned(const std::string& path);
  // Checks what was not read yet and settles format(); false when a text
  // read as UTF-8 proved to be in the code page: reread_in_code_page()
  // starts reading it again from its first line.
  bool confirm_format();
  void reread_in_code_page();
  // Reads a UTF-8 text again from its first line, its characters that the
  // code page lacks held by `stand_ins` (which format() then carries).
  void reread_with_stand_ins(const StandIns& stand_ins);

  int open_errno() const { return file_.open_errno(); }
  bool not_regular() const { return file_.not_regular(); }
  const TextFormat& format() const { return format_; }
  bool at_eof();
  void close() { file_.close(); }

  // The next line in the code page, at most `max` characters of it, the
  // rest of the line skipped; false at the end of the file. A character of
  // a UTF-8 line that the code page lacks becomes "?", or, when `bad` is
  // given, ends the line there and is stored in `bad` (its column 0 when
  // the line had none).
  bool read_line(std::string& line, size_t max = std::string::npos, Unplaceable* bad = nullptr);
  // Whether the last line read had a line end.
  bool line_ended() const { return utf8_ ? line_ended_ : file_.line_ended(); }
  // The end of the last line read, when it had one.
  LineEnd line_end() const { return utf8_ ? line_end_ : file_.line_end(); }

 private:
  bool open_file(const std::string& path);
  bool refill();
  void take_line_end();
  void start_reading(bool as_utf8);

  TextReader file_;
  TextFormat format_;
  bool utf8_ = false;    // lines are read as UTF-8
  bool settled_ = true;  // format() is final
  // Reading as UTF-8 goes through the file's buffer a piece at a time; a
  // sequence cut off at the end of a piece is joined to the next one.
  std::string_view piece_;
  std::string carry_, joined_;
  bool last_piece_ = false;
  // What the UTF-8 reading found.
  bool malformed_ = false, multibyte_ = false, declared_ = false;
  int lines_read_ = 0;
  bool line_ended_ = true;
  LineEnd line_end_ = LineEnd::CrLf;
};

// A text's first bytes: the byte order mark of a UTF-8 text that had one.
void write_text_start(TextWriter& out, const TextFormat& format);
// One code-page line in `format`, with its line end unless `ended` is
// false (the last line of a file that had none).
void write_encoded_line(TextWriter& out, std::string_view line, const TextFormat& format, bool ended = true);
// The same with a line end of its own, whatever the format's first is.
void write_encoded_line(TextWriter& out, std::string_view line, const TextFormat& format, LineEnd end);
