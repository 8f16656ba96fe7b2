/*
 * Tests the buffered TextReader and TextWriter on real files, mostly in a scratch directory, then
 * the helpers that turn errno into DOS error numbers, join paths and shorten file names. Many
 * reader tests go through lines(), which writes the given bytes to a file and reads them back line
 * by line. Very small buffers are used so that lines and line ends fall across the edge of a
 * buffer.
 */
#include "common/files/text_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/base/dos_error.h"
#include "tests/support/test_writer.h"
#include "tests/unit/test_files.h"

namespace fs = std::filesystem;

namespace {

// GoogleTest makes a new object for each test, so every test starts with an empty directory of its
// own.
class TextFile : public testing::Test {
 protected:
  // Without a directory, file("f.txt") would give "/f.txt" and the test would write to the root.
  void SetUp() override { ASSERT_FALSE(scratch_.path().empty()); }

  // The name is the same each time, so a second call in one test replaces the file of the first.
  std::string write(const std::string& bytes) {
    const std::string path = scratch_.file("f.txt");
    test_files::write_bytes(path, bytes);
    return path;
  }
  // `max` is the most bytes kept of a line, npos meaning no limit; `buffer` is the size of the
  // reader's buffer.
  std::vector<std::string> lines(const std::string& bytes, size_t max = std::string::npos, size_t buffer = 32768) {
    TextReader r("read", buffer);
    // An ASSERT cannot stand here, as it returns without a value and this function returns one.
    EXPECT_TRUE(r.open(write(bytes)));
    std::vector<std::string> out;
    for (std::string line; r.read_line(line, max);) out.push_back(line);
    return out;
  }
  test_files::TempDir scratch_;
  // Must stay below scratch_: members are initialised in the order of declaration, and this one
  // reads its path.
  const fs::path dir_ = scratch_.path();
};

using Lines = std::vector<std::string>;

// CR, LF and CR LF each end one line and may be mixed in a file. In "a\n\r\nb\r\r\n" the LF ends
// "a", the CR LF an empty line, the CR "b" and the last CR LF another empty line. A file that ends
// with a line end has no extra empty line after it.
TEST_F(TextFile, EveryLineEndIsRead) {
  const struct {
    const char* bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},  // empty line kept, last line without end
      {"a\n\r\nb\r\r\n", {"a", "", "b", ""}},
      {"\r\n", {""}},
      {"x\x1ay\t", {"x\x1ay\t"}},  // other control codes are text
  };
  for (const auto& c : cases) EXPECT_EQ(lines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

// The limit shortens the line but does not split it: "def" is dropped, and the next read starts at
// "xy".
TEST_F(TextFile, BoundedReadSkipsTheRestOfTheLine) {
  EXPECT_EQ(lines("abcdef\r\nxy\r\n", 3), (Lines{"abc", "xy"}));
  // The line end may fall anywhere relative to the buffer.
  EXPECT_EQ(lines("abcdef\r\nxy\r\n", 3, 7), (Lines{"abc", "xy"}));
  // Both the 255 bytes kept and the 745 skipped run over several buffers of 64.
  EXPECT_EQ(lines(std::string(1000, 'z') + "\nq", 255, 64), (Lines{std::string(255, 'z'), "q"}));
}

TEST_F(TextFile, CrLfSplitAcrossBuffersIsOneLineEnd) {
  // With a buffer of 2, "a\r" fills it and the LF arrives with the next read.
  EXPECT_EQ(lines("a\r\nb\r\n", std::string::npos, 2), (Lines{"a", "b"}));
}

// peek() leaves the character for get(). After "a", skip_line() drops "b" and both bytes of the
// line end, so "c" comes next.
TEST_F(TextFile, GetPeekAndSkipLine) {
  TextReader r;
  ASSERT_TRUE(r.open(write("ab\r\ncd")));
  EXPECT_EQ(r.peek(), 'a');
  EXPECT_EQ(r.get(), 'a');
  r.skip_line();
  EXPECT_EQ(r.get(), 'c');
  EXPECT_EQ(r.get(), 'd');
  EXPECT_EQ(r.get(), -1);
  EXPECT_TRUE(r.at_eof());
}

TEST_F(TextFile, MissingFileIsReportedToTheCaller) {
  TextReader r;
  EXPECT_FALSE(r.open((dir_ / "missing").string()));
  EXPECT_EQ(r.open_errno(), ENOENT);
  EXPECT_FALSE(r.is_open());
}

// Only regular files are read: a FIFO would block the program, a device
// such as /dev/zero would never end.
TEST_F(TextFile, OnlyRegularFilesCanBeOpened) {
  const std::string fifo = (dir_ / "fifo").string(), socket_name = (dir_ / "socket").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A writer holds the FIFO open with text in it, so that opening and
  // reading it would not block if the reader took it.
  const int writer = ::open(fifo.c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "x\n", 2), 2);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // addr is zeroed and one byte less than the array is copied, so the name always ends in a zero
  // byte.
  std::strncpy(addr.sun_path, socket_name.c_str(), sizeof addr.sun_path - 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  const std::string link = (dir_ / "link").string();
  fs::create_symlink(write("ab"), link);

  const struct {
    std::string path;
    int err;
  } refused[] = {
      {dir_.string(), EISDIR},    {fifo, kNotRegular},        {socket_name, kNotRegular},
      {"/dev/zero", kNotRegular}, {"/dev/null", kNotRegular},
  };
  // One reader serves all the refused paths and then the link, so anything left over from a failed
  // open would show.
  TextReader r("help");
  for (const auto& c : refused) {
    EXPECT_FALSE(r.open(c.path)) << c.path;
    EXPECT_FALSE(r.is_open()) << c.path;
    EXPECT_TRUE(r.not_regular()) << c.path;
    EXPECT_EQ(r.open_errno(), c.err) << c.path;
    // A directory and the other refused kinds differ in errno, but both become DOS error 5, access
    // denied.
    EXPECT_EQ(dos_error_from_errno(r.open_errno(), FileOp::Open), 5) << c.path;
    EXPECT_EQ(r.get(), -1);
  }
  ::close(writer);
  ::close(sock);
  // The reader is still good for the next file; a link to one is read.
  ASSERT_TRUE(r.open(link));
  EXPECT_EQ(r.get(), 'a');
  EXPECT_EQ(r.open_errno(), 0);
  EXPECT_FALSE(r.not_regular());
  EXPECT_FALSE(r.open((dir_ / "missing").string()));
  // False after a failed open too: a missing file is not the same failure as one of the wrong
  // kind.
  EXPECT_FALSE(r.not_regular());
}

// The 7 letters do not fit the buffer of 3, so the text goes out in pieces. write() adds no line
// end, so the empty write_line() is what ends the line with "x".
TEST_F(TextFile, WriterEndsLinesWithCrLfThroughASmallBuffer) {
  const std::string path = (dir_ / "out.txt").string();
  TextWriter w("save", 3);
  create_file(w, path);
  w.write_line("abcdefg");
  w.write('x');
  w.write_line("");
  w.close(true);
  EXPECT_EQ(test_files::read_bytes(path), "abcdefg\r\nx\r\n");
}

// The error may come from write() or only from close(), when the buffer is emptied, so both stand
// inside the try.
TEST_F(TextFile, WriterReportsAFullDevice) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TextWriter w("save", 16);
  create_file(w, "/dev/full");
  try {
    w.write(std::string(100, 'x'));
    w.close();
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code, 101);
  }
}

// The operation matters as well as the errno: EIO is 100 for a read and 101 for a write.
TEST(DosError, ErrnoToDosNumbers) {
  const struct {
    int err;
    FileOp op;
    int dos;
  } cases[] = {
      {ENOENT, FileOp::Open, 2},    {ENOTDIR, FileOp::Open, 3},   {ENAMETOOLONG, FileOp::Open, 3},
      {ELOOP, FileOp::Open, 3},     {EMFILE, FileOp::Open, 4},    {ENFILE, FileOp::Open, 4},
      {EACCES, FileOp::Open, 5},    {EPERM, FileOp::Other, 5},    {EROFS, FileOp::Open, 5},
      {EISDIR, FileOp::Read, 5},    {EEXIST, FileOp::Other, 5},   {EBADF, FileOp::Read, 6},
      {EXDEV, FileOp::Other, 17},   {EIO, FileOp::Read, 100},     {EIO, FileOp::Write, 101},
      {ENOSPC, FileOp::Write, 101}, {EDQUOT, FileOp::Write, 101}, {EFBIG, FileOp::Write, 101},
  };
  for (const auto& c : cases) EXPECT_EQ(dos_error_from_errno(c.err, c.op), c.dos) << "errno " << c.err;
}

// A slash is added only where the directory does not end in one. An empty directory gets it too,
// so the result lies in the root.
TEST(DosError, JoinPathUsesSlash) {
  EXPECT_EQ(join_path("data", "latex.hlp"), "data/latex.hlp");
  EXPECT_EQ(join_path("data/", "latex.hlp"), "data/latex.hlp");
  EXPECT_EQ(join_path("", "latex.hlp"), "/latex.hlp");
}

// The results fit in 255 bytes: 250 letters and the 5 of ".save". In the last case a cut at 250
// would fall between the two bytes of the letter, so 249 are kept.
TEST(FittingName, TheEndOfALongNameGivesWay) {
  EXPECT_EQ(fitting_name(".", "doc.tex", ".save"), "doc.tex.save");
  const std::string long_name(252, 'a');
  EXPECT_EQ(fitting_name(".", long_name, ".save"), std::string(250, 'a') + ".save");
  // A national letter at the cut goes whole.
  const std::string national = std::string(249, 'a') + "\xC4\x8D" + "bb";
  EXPECT_EQ(fitting_name(".", national, ".save"), std::string(249, 'a') + ".save");
}

}  // namespace
