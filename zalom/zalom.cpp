#include "zalom.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <string_view>

#include "break_counts.h"
#include "common/base/dos_error.h"
#include "common/files/encoded_file.h"
#include "common/files/replacing_file.h"
#include "common/files/text_file.h"
#include "line_folder.h"
#include "read_ahead.h"

namespace {

// The text buffers of the input and the work file: large enough that the
// system calls cost little beside the copying.
constexpr size_t kInputBuffer = 131072;
// The chunks read ahead of the folding: large, since each is handed over
// between the threads.
constexpr size_t kReadAheadChunk = 1048576;
constexpr size_t kWorkBuffer = 131072;

// A file descriptor closed on every way out.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Up to n bytes, 0 at the end of the file.
size_t read_some(int fd, char* buf, size_t n, const char* where) {
  for (;;) {
    const ssize_t got = ::read(fd, buf, n);
    if (got >= 0) return size_t(got);
    if (errno != EINTR) throw_file_error(errno, FileOp::Read, where);
  }
}

// Runs a step of the writer, naming it in a run-time error report.
template <class Step>
void as_step(const char* where, Step&& step) {
  try {
    step();
  } catch (const RuntimeError& e) {
    throw RuntimeError(e.code, where);
  }
}

// The input as a file to read: only a regular file is one.
int open_input(const std::string& name) {
  int err = 0;
  return open_regular_file(name, err);
}

bool names_file(const char* name, const struct stat& file) {
  struct stat st;
  return ::stat(name, &st) == 0 && st.st_dev == file.st_dev && st.st_ino == file.st_ino;
}

// The access rights a new copy of the file gets: the input's, without the
// set-id and sticky bits, which a rewritten file does not keep.
mode_t file_mode(int fd, const char* where) {
  struct stat st;
  if (::fstat(fd, &st) != 0) throw_file_error(errno, FileOp::Open, where);
  return st.st_mode & 0777;
}

// Creating the work file or erasing the old kept file would destroy an
// input that is one of them, so such an input is refused untouched.
void refuse_own_files(int input) {
  struct stat st;
  if (::fstat(input, &st) != 0) throw_file_error(errno, FileOp::Open, "open");
  if (names_file(kWorkFile, st) || names_file(kKeptFile, st)) throw RuntimeError(dos::kAccessDenied, "open");
}

// The work file, made anew: an old one is removed first, and the new one
// is created exclusively and without following a link, so that nothing
// planted under its name is written through or has its rights changed.
// Since it takes the input's place, it gets the input's access rights (so
// that a private file stays private), once there is an input.
void create_work_file(TextWriter& work, const std::optional<mode_t>& mode) {
  as_step("create", [&] {
    if (::unlink(kWorkFile) != 0 && errno != ENOENT) throw_file_error(errno, FileOp::Open, "create");
    const int fd = ::open(kWorkFile, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) throw_file_error(errno, FileOp::Open, "create");
    work.attach(fd);
    if (mode && ::fchmod(fd, *mode) != 0) throw_file_error(errno, FileOp::Open, "create");
  });
}

// Writes the folded lines to the work file, with the input's line ends.
// A line's end is written when the next line comes, so that a last line
// that had none gets none.
class WorkFileSink : public LineSink {
 public:
  WorkFileSink(TextWriter& work, const TextFormat& format) : work_(work), line_end_(line_end_bytes(format)) {}
  void line(std::string_view text) override {
    if (line_open_) work_.write(line_end_);
    work_.write(text);
    line_open_ = true;
  }
  void finish(bool last_line_ended) {
    if (line_open_ && last_line_ended) work_.write(line_end_);
  }

 private:
  TextWriter& work_;
  std::string_view line_end_;
  bool line_open_ = false;
};

void rewind(int input) {
  if (::lseek(input, 0, SEEK_SET) != 0) throw_file_error(errno, FileOp::Read, "read");
}

// The input's format as far as its first lines tell: the line end, the
// byte order mark, and UTF-8 unless a byte seen is no UTF-8 (a text of
// ASCII alone folds the same either way). The input is then read again
// from its start.
TextFormat read_start(int input) {
  FormatScan scan;
  std::string buf(kInputBuffer, '\0');
  while (!scan.knows_start()) {
    const size_t n = read_some(input, buf.data(), buf.size(), "read");
    if (n == 0) break;
    scan.feed({buf.data(), n});
  }
  rewind(input);
  TextFormat format = scan.result();
  format.encoding = scan.seen_malformed() ? Encoding::CodePage : Encoding::Utf8;
  format.bom = !scan.seen_malformed() && scan.starts_with_bom();
  return format;
}

// Termination requests (SIGTERM, SIGHUP, SIGINT, SIGQUIT) held back while
// the work file holds only part of the text: they are looked at between
// chunks, and taken as soon as the hold ends.
constexpr int kEndRequests[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

class HeldEndRequests {
 public:
  HeldEndRequests() {
    sigemptyset(&held_);
    for (int sig : kEndRequests) sigaddset(&held_, sig);
    ::sigprocmask(SIG_BLOCK, &held_, &before_);
  }
  ~HeldEndRequests() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
  HeldEndRequests(const HeldEndRequests&) = delete;
  HeldEndRequests& operator=(const HeldEndRequests&) = delete;

  bool pending() const {
    sigset_t now;
    if (::sigpending(&now) != 0) return false;
    for (int sig : kEndRequests)
      if (sigismember(&now, sig)) return true;
    return false;
  }

 private:
  sigset_t held_, before_;
};

// Thrown between chunks when a termination request is held back: the
// partial work file is removed, then the request ends the program.
struct EndRequested {};

// The work file while it holds only part of the folded text: removed on
// every way out (a failed write, a termination request) until it is
// whole.
class PartialWorkFile {
 public:
  PartialWorkFile() = default;
  ~PartialWorkFile() {
    if (!whole_) ::unlink(kWorkFile);
  }
  PartialWorkFile(const PartialWorkFile&) = delete;
  PartialWorkFile& operator=(const PartialWorkFile&) = delete;
  void whole() { whole_ = true; }

 private:
  bool whole_ = false;
};

// The folded text in the work file: the lines, and the breaks made.
struct Folding {
  Folding(TextWriter& work, const TextFormat& format)
      : sink(work, format), folder(sink, format.encoding == Encoding::Utf8) {}
  WorkFileSink sink;
  LineFolder folder;
};

// Folds the input from where it stands into the work file, as `format`
// says. Of a UTF-8 text every byte is checked on the way: at a chunk with
// a byte that is no UTF-8 the pass gives up (false).
bool fold_pass(int input, TextWriter& work, const TextFormat& format, const HeldEndRequests& held, Folding& folding) {
  write_text_start(work, format);
  ReadAhead ahead(input, kReadAheadChunk, format.encoding == Encoding::Utf8);
  size_t bom_left = format.bom ? kUtf8Bom.size() : 0;
  for (;;) {
    std::string_view piece = ahead.next();
    if (held.pending()) throw EndRequested{};
    if (ahead.malformed()) return false;
    if (piece.empty()) break;
    const size_t skip = std::min(bom_left, piece.size());
    piece.remove_prefix(skip);
    bom_left -= skip;
    folding.folder.feed(piece);
  }
  folding.folder.finish();
  folding.sink.finish(folding.folder.last_line_ended());
  return true;
}

// The input read once, as UTF-8 while it is so; a text that turns out to
// be in a code page is folded again byte by byte, the work file started
// over.
void fold_input(int input, TextWriter& work, Screen& screen, const HeldEndRequests& held) {
  TextFormat format = read_start(input);
  std::optional<Folding> folding(std::in_place, work, format);
  // The counts are drawn on every way out, a run-time error too.
  struct CountsOnExit {
    Screen& screen;
    const std::optional<Folding>& folding;
    ~CountsOnExit() { write_break_counts(screen, folding->folder.breaks()); }
  } counts_on_exit{screen, folding};
  if (fold_pass(input, work, format, held, *folding)) return;
  format.encoding = Encoding::CodePage;
  format.bom = false;
  rewind(input);
  work.restart();
  folding.emplace(work, format);
  fold_pass(input, work, format, held, *folding);
}

// Whether anything, a link too, has the name.
bool name_taken(const std::string& name) {
  struct stat st;
  return ::lstat(name.c_str(), &st) == 0 || errno != ENOENT;
}

// Copies the file `from` into `to`, which then takes its name; the copy is
// forced to the disk first, since the next step may remove the only other
// copy of the text.
void copy_file(const std::string& from, ReplacingFile& to) {
  int err = 0;
  const Fd in(open_regular_file(from, err));
  if (in.get() < 0) throw_file_error(err, FileOp::Open, "copy");
  std::string buf(kInputBuffer, '\0');
  while (const size_t n = read_some(in.get(), buf.data(), buf.size(), "copy")) to.out().write({buf.data(), n});
  to.commit();
}

// Gives the unchanged input the kept name. Across file systems, where a
// link cannot be made, the kept file becomes a copy, as private as the
// input, and the input stays until its folded text replaces it.
void keep_input(const std::string& input, mode_t mode, const std::string& kept_name) {
  // A second name first, so that nothing that took the kept name meanwhile
  // is replaced; the input's own name then goes.
  if (::link(input.c_str(), kept_name.c_str()) == 0) {
    if (::unlink(input.c_str()) != 0) throw_file_error(errno, FileOp::Other, "rename");
    return;
  }
  // A file system without hard links gets a copy too.
  if (errno != EXDEV && errno != EPERM) throw_file_error(errno, FileOp::Other, "rename");
  ReplacingFile kept(kept_name, "copy", kWorkBuffer, ReplacingFile::Target::Name);
  kept.set_mode(mode);
  copy_file(input, kept);
}

// Puts the folded text under the input's name. Across file systems it is
// copied to a new file beside the input, which then replaces the input in
// one step: a failure (a full disk) leaves the input whole.
void replace_input(const std::string& input) {
  if (::rename(kWorkFile, input.c_str()) == 0) return;
  if (errno != EXDEV) throw_file_error(errno, FileOp::Other, "rename");
  ReplacingFile folded(input, "copy", kWorkBuffer);
  copy_file(kWorkFile, folded);
  if (::unlink(kWorkFile) != 0) throw_file_error(errno, FileOp::Other, "erase");
}

void prepare_window(Screen& screen) {
  screen.window(1, 2, Screen::kCols, screen.rows());
  screen.text_color(7);
  screen.text_background(0);
  screen.clear_window();
}

}  // namespace

std::string free_kept_name() {
  const std::string_view base = kKeptFile;
  const std::string_view stem = base.substr(0, base.rfind('.')), extension = base.substr(base.rfind('.'));
  std::string name(base);
  for (int n = 1; name_taken(name); ++n) name = std::string(stem) + "." + std::to_string(n) + std::string(extension);
  return name;
}

void run_zalom(Screen& screen, const std::vector<std::string>& args) {
  prepare_window(screen);
  const std::string input_name = args.empty() ? std::string() : args.front();

  // The input is opened before the work file is created, so that an input
  // that is the work file itself can be refused before it is truncated.
  Fd input(open_input(input_name));
  if (input.get() >= 0) refuse_own_files(input.get());

  TextWriter work("write", kWorkBuffer);
  std::optional<mode_t> mode;
  if (input.get() >= 0) mode = file_mode(input.get(), "create");
  create_work_file(work, mode);
  if (input.get() < 0) {
    screen.write_line("subor--->" + name_for_screen(input_name) + "  nemozem otvorit");
    as_step("close", [&] { work.close(); });
    return;
  }

  {
    const HeldEndRequests held;
    PartialWorkFile partial;
    try {
      fold_input(input.get(), work, screen, held);
      as_step("close", [&] { work.close(); });
    } catch (const EndRequested&) {
      return;  // the partial file goes first, then the request ends the program
    }
    partial.whole();
  }
  input.close();
  const std::string kept = free_kept_name();
  keep_input(input_name, *mode, kept);
  replace_input(input_name);
  screen.write_line(" povodny subor je v -----> " + name_for_screen(kept));
}
