/*
 * Moves bytes between files and memory through one buffer per reader or writer, and works out
 * paths and names. On reading, fill() loads the buffer and pos_ and len_ bound what is not yet
 * taken; it is called only when the two are equal. On writing, len_ counts the bytes waiting until
 * flush() hands them to the descriptor. Both classes own their descriptor, with -1 for none, and
 * close it when destroyed. Failed reads and writes throw, while opening a file and the path
 * helpers report through their results.
 */
#include "text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/base/dos_error.h"

namespace {

// With a buffer of no bytes fill() would see an end of file at once and write_through() would loop
// for ever.
size_t at_least_one(size_t n) { return n ? n : 1; }

// The first CR or LF in [p, end), or end. memchr scans many bytes at a time.
const char* find_line_end(const char* p, const char* end) {
  const auto* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
  const char* limit = lf ? lf : end;
  // The search for CR stops at the LF already found: in "ab\r\ncd" the LF is at 3 and the CR at 2
  // wins.
  const auto* cr = static_cast<const char*>(std::memchr(p, '\r', size_t(limit - p)));
  return cr ? cr : limit;
}

}  // namespace

TextReader::TextReader(std::string where, size_t buffer_size)
    : where_(std::move(where)),
      buf_(std::make_unique_for_overwrite<char[]>(at_least_one(buffer_size))),
      size_(at_least_one(buffer_size)) {}

TextReader::~TextReader() { close(); }

namespace {

int kind_error(mode_t mode) { return S_ISDIR(mode) ? EISDIR : kNotRegular; }

}  // namespace

// The kind is looked at before the open, so that no device is opened at
// all, and again on the descriptor, in case the name changed in between;
// the open does not wait for a FIFO's writer meanwhile.
int open_regular_file(const std::string& path, int& err) {
  struct stat st;
  // A failed stat is let through, since the open below then fails too and gives the errno.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    err = kind_error(st.st_mode);
    return -1;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    err = errno;
    return -1;
  }
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    err = kind_error(st.st_mode);
  } else {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    err = 0;
    return fd;
  }
  ::close(fd);
  return -1;
}

bool TextReader::open(const std::string& path) {
  close();
  fd_ = open_regular_file(path, open_errno_);
  pos_ = len_ = 0;
  return fd_ >= 0;
}

void TextReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pos_ = len_ = 0;
}

// Overwrites the whole buffer, so everything in it must have been taken. False at the end of the
// file and for a closed reader.
bool TextReader::fill() {
  if (fd_ < 0) return false;
  for (;;) {
    const ssize_t n = ::read(fd_, buf_.get(), size_);
    if (n >= 0) {
      pos_ = 0;
      len_ = size_t(n);
      return n > 0;
    }
    if (errno != EINTR) throw_file_error(errno, FileOp::Read, where_);
  }
}

int TextReader::get() {
  if (pos_ == len_ && !fill()) return -1;
  // Unsigned, so that a byte 0xFF is 255 and not the -1 that means the end.
  return uint8_t(buf_[pos_++]);
}

int TextReader::peek() {
  if (pos_ == len_ && !fill()) return -1;
  return uint8_t(buf_[pos_]);
}

bool TextReader::read_line(std::string& line, size_t max) {
  line.clear();
  if (at_eof()) return false;
  for (;;) {
    if (pos_ == len_ && !fill()) {
      // The file ended without a line end: "ab\ncd" gives "ab", then "cd" with line_ended() false,
      // then no line. line_end_ keeps its earlier value.
      line_ended_ = false;
      return true;
    }
    // Scan the buffer for the line end in one go.
    const char* start = buf_.get() + pos_;
    const char* end = buf_.get() + len_;
    const char* p = find_line_end(start, end);
    const size_t n = size_t(p - start);
    // Only the copy is limited: with max 3, "abcdef" gives "abc" while pos_ passes all six.
    if (line.size() < max) line.append(start, std::min(n, max - line.size()));
    pos_ += n;
    if (p < end) {
      const char c = *p;
      ++pos_;
      line_end_ = c == '\n' ? LineEnd::Lf : LineEnd::Cr;
      // When the CR was the last byte in the buffer, peek() refills it, so p and end must not be
      // used after this.
      if (c == '\r' && peek() == '\n') {
        ++pos_;
        line_end_ = LineEnd::CrLf;
      }
      line_ended_ = true;
      return true;
    }
  }
}

void TextReader::skip_line() {
  for (int c = get(); c >= 0; c = get()) {
    if (c == '\n') return;
    if (c == '\r') {
      if (peek() == '\n') get();
      return;
    }
  }
}

// The view points into the buffer and holds only until the next call that refills it.
std::string_view TextReader::read_chunk() {
  if (pos_ == len_ && !fill()) return {};
  const std::string_view chunk(buf_.get() + pos_, len_ - pos_);
  pos_ = len_;
  return chunk;
}

void TextReader::rewind() {
  if (fd_ < 0 || ::lseek(fd_, 0, SEEK_SET) != 0) throw_file_error(errno, FileOp::Read, where_);
  // The buffer still holds bytes from the old position; emptying it makes the next read start at
  // the first byte.
  pos_ = len_ = 0;
}

TextWriter::TextWriter(std::string where, size_t buffer_size)
    : where_(std::move(where)),
      buf_(std::make_unique_for_overwrite<char[]>(at_least_one(buffer_size))),
      size_(at_least_one(buffer_size)) {}

// Bytes still in the buffer are dropped here, so text reaches the file for certain only through
// close() or sync().
TextWriter::~TextWriter() { abandon(); }

// Takes over the descriptor. One attached before is closed and its unwritten bytes are lost.
void TextWriter::attach(int fd) {
  abandon();
  fd_ = fd;
  len_ = 0;
}

void TextWriter::flush() {
  size_t done = 0;
  while (done < len_) {
    // write() may take only part: if 60 of 100 bytes go out, the next round starts at byte 60.
    const ssize_t n = ::write(fd_, buf_.get() + done, len_ - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      // Part of the buffer may already be in the file, so it is dropped rather than written twice
      // by a later flush.
      len_ = 0;
      throw_file_error(err, FileOp::Write, where_);
    }
    done += size_t(n);
  }
  len_ = 0;
}

void TextWriter::write(char c) {
  if (fd_ < 0) throw RuntimeError(dos::kFileNotOpen, where_);
  if (len_ == size_) flush();
  buf_[len_++] = c;
}

// Takes the text in pieces that fill the buffer. With size_ 10 and 8 bytes waiting, 15 more go in
// as 2, 10 and 3, with a flush before the second and third.
void TextWriter::write_through(std::string_view s) {
  if (fd_ < 0) throw RuntimeError(dos::kFileNotOpen, where_);
  while (!s.empty()) {
    if (len_ == size_) flush();
    const size_t n = std::min(s.size(), size_ - len_);
    std::memcpy(buf_.get() + len_, s.data(), n);
    len_ += n;
    s.remove_prefix(n);
  }
}

void TextWriter::write_line(std::string_view s) {
  write(s);
  write("\r\n");
}

void TextWriter::restart() {
  if (fd_ < 0) throw RuntimeError(dos::kFileNotOpen, where_);
  len_ = 0;
  // Truncating does not move the file offset; without the seek the next write would leave a gap of
  // zero bytes at the start.
  if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) throw_file_error(errno, FileOp::Write, where_);
}

void TextWriter::sync() {
  flush();
  if (::fsync(fd_) != 0) throw_file_error(errno, FileOp::Write, where_);
}

void TextWriter::close(bool sync) {
  if (fd_ < 0) return;
  try {
    flush();
    if (sync && ::fsync(fd_) != 0) throw_file_error(errno, FileOp::Write, where_);
  } catch (...) {
    abandon();
    throw;
  }
  const int fd = fd_;
  // Cleared before the close, so that an error thrown below cannot lead to a second close of the
  // same number.
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) throw_file_error(errno, FileOp::Write, where_);
}

void TextWriter::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  len_ = 0;
}

// An empty file gives an empty string, which differs from nothing.
std::optional<std::string> read_whole_file(const std::string& path) {
  TextReader file("read");
  if (!file.open(path)) return std::nullopt;
  std::string bytes;
  try {
    for (std::string_view chunk = file.read_chunk(); !chunk.empty(); chunk = file.read_chunk()) bytes += chunk;
  } catch (const RuntimeError&) {
    return std::nullopt;  // a file read in part is not the file
  }
  return bytes;
}

bool has_control_character(std::string_view name) {
  for (const char c : name)
    if (uint8_t(c) < 32 || uint8_t(c) == 127) return true;
  return false;
}

bool make_private_directories(const std::string& dir) {
  std::error_code ec;
  const mode_t old_mask = ::umask(077);
  std::filesystem::create_directories(dir, ec);
  ::umask(old_mask);
  if (ec) errno = ec.value();
  return !ec;
}

bool is_regular_file(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool same_file(const std::string& a, const std::string& b) {
  std::error_code ec;
  // False also when a file is missing; then the paths are compared as text, so "a/./b" and
  // "a/c/../b" match.
  if (std::filesystem::equivalent(a, b, ec)) return true;
  return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

std::string directory_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fitting_name(const std::string& dir, std::string_view name, std::string_view suffix) {
  const long longest = ::pathconf(dir.c_str(), _PC_NAME_MAX);
  // pathconf gives -1 for no limit or an error, and 255 bytes then serve.
  const size_t most = longest > 0 ? size_t(longest) : 255;
  if (name.size() + suffix.size() > most) {
    // With a limit of 255 and a suffix of 4 bytes, 251 are kept. If name[251] continues a two-byte
    // character, keep drops to 250 and the whole character goes.
    size_t keep = most > suffix.size() ? most - suffix.size() : 0;
    // Not inside a UTF-8 character: back over its continuation bytes.
    while (keep > 0 && keep < name.size() && (uint8_t(name[keep]) & 0xC0) == 0x80) --keep;
    name = name.substr(0, keep);
  }
  return std::string(name) + std::string(suffix);
}

std::string join_path(std::string_view dir, std::string_view name) {
  std::string out(dir);
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

std::string in_dir(const std::string& dir, const std::string& name) {
  return dir.empty() || dir == "." ? name : dir + "/" + name;
}

std::string_view take_line(std::string_view& text) {
  const size_t end = text.find_first_of("\r\n");
  const std::string_view line = text.substr(0, end);
  if (end == std::string_view::npos) {
    text = {};
  } else {
    // In "ab\r\ncd" end is 2 and four bytes go, leaving "cd"; a lone CR or LF takes one.
    text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
  }
  return line;
}
