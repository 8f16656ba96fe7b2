#include "common/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/codepage.h"
#include "common/encoded_file.h"
#include "tests/support/test_writer.h"
#include "tests/unit/test_files.h"

namespace {

using namespace std::string_literals;

std::string lines(int n, const std::string& line) {
  std::string out;
  for (int i = 0; i < n; ++i) out += line + "\n";
  return out;
}

// --- deciding the format --------------------------------------------------

struct FormatCase {
  const char* name;
  std::string bytes;
  Encoding encoding;
  LineEnd line_end;
  bool ascii = true, bom = false;
};

std::vector<FormatCase> format_cases() {
  const auto U = Encoding::Utf8, K = Encoding::CodePage;
  const auto CrLf = LineEnd::CrLf, Lf = LineEnd::Lf, Cr = LineEnd::Cr;
  return {
      {"ASCII without a declaration", "\\documentclass{article}\r\nabc\r\n", K, CrLf},
      {"ASCII with a utf8 inputenc", "\\documentclass{article}\n\\usepackage[utf8]{inputenc}\n", U, Lf},
      {"the declaration on the last line, unended", "a\n\\usepackage[utf8]{inputenc}", U, Lf},
      {"the declaration commented out", "% \\usepackage[utf8]{inputenc}\n", K, Lf},
      {"after an escaped percent it counts", "50\\% \\usepackage[utf8]{inputenc}\n", U, Lf},
      {"the magic comment", "% !TeX encoding = UTF-8\r\n", U, CrLf},
      {"the magic comment in other letters and blanks", "%!TEX encoding=utf8\r", U, Cr},
      {"another magic comment", "% !TeX encoding = latin2\n", K, Lf},
      {"the declaration on line 100", lines(99, "x") + "\\usepackage[utf8]{inputenc}\n", U, Lf},
      {"the declaration on line 101", lines(100, "x") + "\\usepackage[utf8]{inputenc}\n", K, Lf},
      {"UTF-8 national letters", "\xC3\xBAloha \xC4\x8D\x61s\n", U, Lf, false},
      {"a UTF-8 letter after 100 lines", lines(200, "x") + "\xC5\xBE\n", U, Lf, false},
      {"a three-byte character", "\xE2\x94\x80\r\n", U, CrLf, false},
      {"Kamenick\xC3\xBD bytes", "\xA0\xA1\x9F\r\n", K, CrLf, false},
      {"Kamenick\xC3\xBD valid as UTF-8 in part", "\xC4\x8D ok, then \xA0\r\n", K, CrLf, false},
      {"Kamenick\xC3\xBD with a utf8 declaration", "\\usepackage[utf8]{inputenc}\r\n\xA0\r\n", K, CrLf, false},
      {"an overlong form", "\xC0\xAF\n", K, Lf, false},
      {"an encoded surrogate", "\xED\xA0\x80\n", K, Lf, false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80\n", K, Lf, false},
      {"a sequence cut off at the end", "ab\xC4", K, CrLf, false},
      {"a lone continuation byte", "a\x80\n", K, Lf, false},
      {"the byte order mark", "\xEF\xBB\xBFtext\n", U, Lf, false, true},
      {"the byte order mark and a line end", "\xEF\xBB\xBF\r\n", U, CrLf, false, true},
      {"the mark's bytes later are no mark", "x\xEF\xBB\xBF\n", U, Lf, false, false},
      {"LF CR: the first line end counts", "a\n\rb\r\n", K, Lf},
      {"no line end", "abc", K, CrLf},
      {"empty", "", K, CrLf},
      {"a literal U+FFFD is a character", "\xEF\xBF\xBD\n", U, Lf, false},
      {"UTF-8 for a long stretch, then Kamenick\xC3\xBD", lines(300, "\xC5\xBE") + "\xA0\n", K, Lf, false},
      {"ASCII for a long stretch, then Kamenick\xC3\xBD", lines(300, "abc") + "\xA0\n", K, Lf, false},
  };
}

TEST(FormatScan, DecidesTheEncodingTheLineEndAndTheByteOrderMark) {
  for (const FormatCase& c : format_cases()) {
    const TextFormat expected{c.encoding, c.line_end, c.ascii, c.bom};
    EXPECT_EQ(scan_format(c.bytes), expected) << c.name;
    // Fed a byte at a time, and in pieces of 7, the bytes tell the same.
    for (size_t piece : {1u, 7u}) {
      FormatScan scan;
      for (size_t at = 0; at < c.bytes.size(); at += piece) scan.feed(std::string_view(c.bytes).substr(at, piece));
      EXPECT_EQ(scan.result(), expected) << c.name << ", pieces of " << piece;
    }
  }
}

// Long random texts of ASCII and characters of two, three and four bytes,
// some with one fault planted (an overlong form, a surrogate, a lone or a
// missing continuation byte, a byte no UTF-8 has): checked whole, blocks
// of 64 bytes go at once; fed a byte at a time, each byte is checked
// alone. The two must agree.
TEST(FormatScan, BlocksCheckedAtOnceAgreeWithByteByByte) {
  const std::vector<std::string> short_pieces = {"a", "text ", "\n", "\xC4\x8D", "\xC3\xBA"};
  const std::vector<std::string> long_characters = {"\xE2\x80\x9E", "\xF0\x9F\x98\x80"};
  const std::vector<std::string> faults = {"\xC0\xAF", "\xC1\xBF", "\xED\xA0\x80", "\xE0\x80\x80", "\xF4\x90\x80\x80",
                                           "\xF8\x88", "\xFF\x80", "\x80",         "\xC4",         "\xE2\x80",
                                           "\xA0"};
  uint32_t seed = 777;
  const auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  const auto pick = [&](const std::vector<std::string>& v) -> const std::string& {
    return v[next(uint32_t(v.size()))];
  };
  for (int text = 0; text < 600; ++text) {
    std::string bytes;
    const uint32_t size = 64 + next(600);
    // Long characters are rare, as in Slovak text: a block with one is
    // checked byte by byte.
    while (bytes.size() < size) bytes += text % 3 == 0 && next(40) == 0 ? pick(long_characters) : pick(short_pieces);
    if (text % 2 == 1) bytes.insert(next(uint32_t(bytes.size()) + 1), pick(faults));
    FormatScan bytewise;
    for (char ch : bytes) bytewise.feed({&ch, 1});
    ASSERT_EQ(scan_format(bytes), bytewise.result()) << "text " << text;
  }
}

TEST(FormatScan, SettlesOnceNoByteCanChangeTheResult) {
  FormatScan scan;
  scan.feed("abc\r\n\xA0");
  EXPECT_TRUE(scan.settled());
  FormatScan utf8;
  utf8.feed("abc\r\n\xC3\xA1");
  EXPECT_FALSE(utf8.settled()) << "a later byte may still make it invalid";
}

// --- converting lines -----------------------------------------------------

// Every code-page byte but the line ends goes out in UTF-8 and comes back.
TEST(DeclaredEncoding, InputencOptionsAndMagicComments) {
  const struct {
    const char* line;
    Encoding encoding;
  } cases[] = {
      {"\\usepackage[utf8]{inputenc}", Encoding::Utf8},
      {"\\usepackage[latin2]{inputenc}", Encoding::Latin2},
      {"\\usepackage[cp1250]{inputenc} % Windows", Encoding::Cp1250},
      {"% \\usepackage[latin2]{inputenc}", Encoding::CodePage},
      {"% !TeX encoding = ISO-8859-2", Encoding::Latin2},
      {"%!tex encoding=windows-1250", Encoding::Cp1250},
      {"% !TeX encoding = UTF-8", Encoding::Utf8},
      {"% !TeX encoding = ISO-8859-2x", Encoding::CodePage},
      {"\\usepackage[T1]{fontenc}", Encoding::CodePage},
  };
  for (const auto& c : cases) EXPECT_EQ(declared_encoding(c.line), c.encoding) << c.line;
}

TEST(Conversion, EveryCodePageCharacterRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n') all += char(b);
  const TextFormat lf{Encoding::Utf8, LineEnd::Lf};
  std::string utf8;
  append_encoded_line(utf8, all, lf);
  ASSERT_EQ(utf8.back(), '\n');
  EXPECT_EQ(scan_format(utf8).encoding, Encoding::Utf8);
  EXPECT_EQ(utf8.substr(0, utf8.size() - 1), codepage::kam_to_utf8(all));
  std::string back;
  const Unplaceable bad = append_codepage(back, utf8.substr(0, utf8.size() - 1));
  EXPECT_EQ(bad.column, 0u);
  EXPECT_EQ(back, all);
}

TEST(Conversion, LineEndsFollowTheFormatInEitherEncoding) {
  const struct {
    TextFormat format;
    std::string expected;
  } cases[] = {
      {{Encoding::Utf8, LineEnd::Lf}, "\xC3\xA1\n"}, {{Encoding::Utf8, LineEnd::CrLf}, "\xC3\xA1\r\n"},
      {{Encoding::Utf8, LineEnd::Cr}, "\xC3\xA1\r"}, {{Encoding::CodePage, LineEnd::Lf}, "\xA0\n"},
      {{Encoding::CodePage, LineEnd::Cr}, "\xA0\r"}, {{Encoding::CodePage, LineEnd::CrLf}, "\xA0\r\n"},
  };
  for (const auto& c : cases) {
    std::string out;
    append_encoded_line(out, "\xA0", c.format);  // á
    EXPECT_EQ(out, c.expected);
  }
}

TEST(Conversion, TheFirstCharacterWithoutAPlaceIsNamedByItsColumn) {
  const struct {
    std::string utf8;
    size_t column;
    char32_t character;
    std::string before;  // what was converted up to it
  } cases[] = {
      {"plain", 0, 0, "plain"},
      {"\xC4\x8D\x61j \xE2\x82\xAC 5 \xE2\x82\xAC", 5, U'€',
       "\x87"
       "aj "},
      {"\xF0\x9F\x98\x80", 1, U'😀', ""},
      {"ab\xFF", 3, 0xFFFD, "ab"},       // a malformed byte
      {"ab\xC3", 3, 0xFFFD, "ab"},       // cut off
      {"\xEF\xBB\xBFx", 1, 0xFEFF, ""},  // a byte order mark inside a line
  };
  for (const auto& c : cases) {
    std::string out;
    const Unplaceable bad = append_codepage(out, c.utf8);
    EXPECT_EQ(bad.column, c.column) << c.utf8;
    EXPECT_EQ(bad.character, c.character) << c.utf8;
    EXPECT_EQ(out, c.before) << c.utf8;
  }
}

TEST(Conversion, NamesShowInTheCodePageWithAQuestionMarkForTheRest) {
  EXPECT_EQ(name_for_screen("\xC3\xBAloha.tex"), "\xA3loha.tex");
  EXPECT_EQ(name_for_screen("a\xE2\x82\xAC\xE2\x82\xAC.tex"), "a??.tex");
  EXPECT_EQ(name_for_screen("k\xA0m.tex"), "k?m.tex");  // not UTF-8: shown, never guessed
  EXPECT_EQ(name_for_screen("/dir/\xC5\xBE"), "/dir/\x91");
}

// --- files ----------------------------------------------------------------

class EncodedFiles : public testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir_.file(name); }
  test_files::TempDir dir_;
};

TEST_F(EncodedFiles, ReadsUtf8LinesIntoTheCodePageAndWritesThemBack) {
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
  ASSERT_TRUE(in.read_line(line, 2));
  EXPECT_EQ(line, "\x91\xA0") << "at most 2 characters";
  EXPECT_FALSE(in.read_line(line));

  TextWriter out;
  create_file(out, path("out"));
  write_text_start(out, in.format());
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
    for (const std::string& tail : {""s, "\xC3\xA1\xE2\x82\xAC x\r\n\r\nend"s}) {
      test_files::write_bytes(path("in"), c.bytes + tail);
      // A line cut short still shows its declaration.
      for (size_t max : {255u, 3u}) {
        EncodedReader scanned;
        ASSERT_TRUE(scanned.open(path("in")));
        const std::vector<std::string> expected = all_lines(scanned, max);
        for (size_t buffer : {1u, 2u, 7u, 4096u}) {
          EncodedReader once("read", buffer);
          ASSERT_TRUE(once.open_unscanned(path("in")));
          std::vector<std::string> got = all_lines(once, max);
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
