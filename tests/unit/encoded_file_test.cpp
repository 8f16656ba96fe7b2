/*
 * Checks that text files are turned into code page lines and back without losing their format.
 * Each test writes raw bytes to a scratch file, reads them through an EncodedReader and compares
 * lines, format and reported columns. A reader can scan the file when it is opened, or read it
 * unscanned and have its format confirmed after the last line; both ways must give the same
 * result.
 */
#include "common/files/encoded_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/encodings/codepage.h"
#include "tests/support/test_writer.h"
#include "tests/unit/format_cases.h"
#include "tests/unit/test_files.h"

namespace {

using namespace std::string_literals;
using format_cases::format_cases;
using format_cases::FormatCase;

// The test framework builds a new fixture object for each test, so the files "in" and "out" of one
// test are not seen by another.
class EncodedFiles : public testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir_.file(name); }
  test_files::TempDir dir_;
};

TEST_F(EncodedFiles, ReadsUtf8LinesIntoTheCodePageAndWritesThemBack) {
  // The "a" is written \x61 because a plain one would be taken into the hex escape before it.
  const std::string text = "\xEF\xBB\xBF\xC4\x8D\x61s\n\xE2\x82\xAC 1\n\xC5\xBE\xC3\xA1k\n";
  test_files::write_bytes(path("in"), text);
  EncodedReader in;
  ASSERT_TRUE(in.open(path("in")));
  EXPECT_EQ(in.format(), (TextFormat{Encoding::Utf8, LineEnd::Lf, false, true}));
  std::string line;
  Unplaceable bad;
  ASSERT_TRUE(in.read_line(line, 79, &bad));
  EXPECT_EQ(line,
            "\x87"
            "as");  // the byte order mark is not text
  EXPECT_EQ(bad.column, 0u);
  ASSERT_TRUE(in.read_line(line));
  EXPECT_EQ(line, "? 1") << "without a place to report it, the character shows as ?";
  // The limit cuts the three-letter line to two, and the rest is dropped: the next read finds the
  // end of the file, not a line "k".
  ASSERT_TRUE(in.read_line(line, 2));
  EXPECT_EQ(line, "\x91\xA0") << "at most 2 characters";
  EXPECT_FALSE(in.read_line(line));

  TextWriter out;
  create_file(out, path("out"));
  write_text_start(out, in.format());
  // The euro line is left out, since it was read as "?" and its character is gone from the text.
  for (const char* l : {"\x87"
                        "as",
                        "\x91\xA0k"})
    write_encoded_line(out, l, in.format());
  out.close();
  EXPECT_EQ(test_files::read_bytes(path("out")), "\xEF\xBB\xBF\xC4\x8D\x61s\n\xC5\xBE\xC3\xA1k\n");
}

// A file read once, its format judged by its first bytes and confirmed at
// the end, comes out as a file scanned first: the same format and, read
// again where the judgement failed, the same lines. Small buffers put
// sequences and CR LF pairs across the pieces.
TEST_F(EncodedFiles, ReadingOnceAgreesWithScanningFirst) {
  // The reported column is joined to each line, so two readings that differ only in where a
  // character could not be placed still compare unequal.
  auto all_lines = [](EncodedReader& in, size_t max) {
    std::vector<std::string> lines;
    std::string line;
    Unplaceable bad;
    while (!in.at_eof()) {
      in.read_line(line, max, &bad);
      lines.push_back(line + "|" + std::to_string(bad.column));
    }
    return lines;
  };
  for (const FormatCase& c : format_cases()) {
    // The second tail adds valid UTF-8, an empty line and a last line without a line end.
    for (const std::string& tail : {""s, "\xC3\xA1\xE2\x82\xAC x\r\n\r\nend"s}) {
      test_files::write_bytes(path("in"), c.bytes + tail);
      // A line cut short still shows its declaration.
      for (size_t max : {255u, 3u}) {
        EncodedReader scanned;
        ASSERT_TRUE(scanned.open(path("in")));
        const std::vector<std::string> expected = all_lines(scanned, max);
        // With a buffer of 1 byte every multi-byte sequence and CR LF pair is split between
        // pieces.
        for (size_t buffer : {1u, 2u, 7u, 4096u}) {
          EncodedReader once("read", buffer);
          ASSERT_TRUE(once.open_unscanned(path("in")));
          std::vector<std::string> got = all_lines(once, max);
          // The answer counts only once all lines are read. On false the lines gathered so far are
          // replaced by a second reading from the start.
          if (!once.confirm_format()) {
            once.reread_in_code_page();
            got = all_lines(once, max);
          }
          const std::string what = std::string(c.name) + (tail.empty() ? "" : ", with UTF-8 after it") + ", at most " +
                                   std::to_string(max) + ", buffer " + std::to_string(buffer);
          EXPECT_EQ(once.format(), scanned.format()) << what;
          EXPECT_EQ(got, expected) << what;
        }
      }
    }
  }
}

TEST_F(EncodedFiles, ACodePageFileIsReadAsItIs) {
  // A0 cannot begin a UTF-8 sequence, so the file is taken as code page text. Its line ends are
  // mixed, and the last line has none.
  test_files::write_bytes(path("in"), "\xA0\xA1\r\nb\nc");
  EncodedReader in;
  ASSERT_TRUE(in.open(path("in")));
  EXPECT_EQ(in.format().encoding, Encoding::CodePage);
  std::string line;
  for (const char* expected : {"\xA0\xA1", "b", "c"}) {
    ASSERT_TRUE(in.read_line(line));
    EXPECT_EQ(line, expected);
  }
  EXPECT_FALSE(in.read_line(line));
  EXPECT_FALSE(in.open(path("missing")));
}

}  // namespace
