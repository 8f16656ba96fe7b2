// Text files as the programs see them: lines ended by CR LF, LF or CR on
// reading, CR LF on writing, read and written through large buffers.
#pragma once
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/encodings/text_encoding.h"

// The errno value that open_regular_file gives for a name that exists but
// is no regular file nor a directory (a FIFO, a device, a socket).
inline constexpr int kNotRegular = ENXIO;

// Opens a file for reading, if it is a regular file: a FIFO would block the
// program, a terminal or a device like /dev/zero would never end. The
// descriptor, or -1 with `err` set: EISDIR for a directory, kNotRegular for
// the others, or the open's own errno.
int open_regular_file(const std::string& path, int& err);

class TextReader {
 public:
  // `where` names the operation in a run-time error report.
  explicit TextReader(std::string where = "read", size_t buffer_size = 32768);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Opens for reading; false (with errno kept in open_errno()) when the file
  // cannot be opened, so that callers can give their own words. Only a
  // regular file opens (see open_regular_file).
  bool open(const std::string& path);
  int open_errno() const { return open_errno_; }
  // Whether the last open failed because the name is no regular file.
  bool not_regular() const { return open_errno_ == EISDIR || open_errno_ == kNotRegular; }
  bool is_open() const { return fd_ >= 0; }
  void close();

  // The next byte, or -1 at the end of the file. A read error throws the
  // run-time error 100.
  int get();
  int peek();
  bool at_eof() { return peek() < 0; }

  // Reads one line without its end; keeps at most `max` characters and skips
  // the rest of the line. False at the end of the file.
  bool read_line(std::string& line, size_t max = std::string::npos);
  // Whether the last line read had a line end (the last line of a file
  // may have none).
  bool line_ended() const { return line_ended_; }
  // The end of the last line read, when it had one.
  LineEnd line_end() const { return line_end_; }
  // Skips the rest of the current line and its end.
  void skip_line();

  // The bytes not read yet that the buffer holds (filling it when it is
  // empty), taken as read; empty at the end of the file.
  std::string_view read_chunk();
  // Back to the first byte, for a second pass over the file. A file that
  // cannot go back throws the run-time error 100.
  void rewind();

 private:
  bool fill();

  std::string where_;
  // The buffers are not cleared when made: only bytes read or written are
  // ever looked at.
  std::unique_ptr<char[]> buf_;
  size_t size_;
  size_t pos_ = 0, len_ = 0;
  int fd_ = -1;
  int open_errno_ = 0;
  bool line_ended_ = true;
  LineEnd line_end_ = LineEnd::CrLf;
};

class TextWriter {
 public:
  explicit TextWriter(std::string where = "write", size_t buffer_size = 32768);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Writes to a file already open for writing; the writer closes it.
  void attach(int fd);
  bool is_open() const { return fd_ >= 0; }
  int descriptor() const { return fd_; }

  // Text that fits in the buffer is one copy.
  void write(std::string_view s) {
    if (fd_ >= 0 && s.size() <= size_ - len_) {
      std::memcpy(buf_.get() + len_, s.data(), s.size());
      len_ += s.size();
      return;
    }
    write_through(s);
  }
  void write(char c);
  void write_line(std::string_view s);  // s and CR LF
  // Drops everything written so far: the file is empty again and the
  // writing goes on from its start. Errors throw the run-time error.
  void restart();
  // Writes out the buffer and forces the file to the disk, keeping it open.
  // Errors throw the run-time error.
  void sync();
  // Writes out the buffer, optionally forces it to the disk, and closes.
  // Errors throw the run-time error.
  void close(bool sync = false);
  // Closes without reporting errors (used when giving up on a file).
  void abandon();

 private:
  void flush();
  void write_through(std::string_view s);

  std::string where_;
  std::unique_ptr<char[]> buf_;
  size_t size_;
  size_t len_ = 0;
  int fd_ = -1;
};

// The whole regular file as bytes; nothing when it is no regular file or
// cannot be read to its end.
std::optional<std::string> read_whole_file(const std::string& path);

// Whether a file name holds a control character (bytes 0-31 and 127): such
// a name cannot travel on a line of the action file and would send the
// terminal commands when shown, so the programs refuse it.
bool has_control_character(std::string_view name);

// mkdir -p, the directories it makes private to the user; false with
// errno set on a failure.
bool make_private_directories(const std::string& dir);

// The directory part of a path: "." for a bare name, "/" for one at the
// root.
std::string directory_of(const std::string& path);

// Whether the path names a regular file (links followed).
bool is_regular_file(const std::string& path);

// Whether two paths name one file: the same file on the disk, or, for a
// file that is not there, the same path once "." and ".." are resolved.
bool same_file(const std::string& a, const std::string& b);

// `name` followed by `suffix`, the end of `name` cut (whole UTF-8
// characters) so that the whole fits the longest name that the file system
// of `dir` takes: a work or rescue name made from a long document name.
std::string fitting_name(const std::string& dir, std::string_view name, std::string_view suffix);

// Joins a directory and a name with "/" (an empty directory gives "/name",
// the root, as the DOS programs' "\" did).
std::string join_path(std::string_view dir, std::string_view name);

// `name` in directory `dir` as the working directory sees it: "dir/name",
// or `name` itself when dir is "" or ".".
std::string in_dir(const std::string& dir, const std::string& name);

// The first line of `text` without its line end (CR LF, CR or LF), which
// `text` then loses.
std::string_view take_line(std::string_view& text);
