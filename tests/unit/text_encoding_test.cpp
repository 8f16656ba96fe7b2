#include "common/encodings/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/encodings/codepage.h"
#include "tests/unit/format_cases.h"
#include "tests/unit/test_files.h"

namespace {

using namespace std::string_literals;
using format_cases::format_cases;
using format_cases::FormatCase;

TEST(FormatScan, DecidesTheEncodingTheLineEndAndTheByteOrderMark) {
  for (const FormatCase& c : format_cases()) {
    const TextFormat expected{c.encoding, c.line_end, c.ascii, c.bom};
    EXPECT_EQ(scan_format(c.bytes), expected) << c.name;
    // Fed a byte at a time, and in pieces of 7, the bytes tell the same.
    for (size_t piece : {1u, 7u}) {
      FormatScan scan;
      // substr shortens the last piece by itself. In pieces of 1 every multi-byte character and
      // every CR LF pair is split between calls, so the scan has to carry its state over. The
      // empty text is never fed, and its result must still be the default.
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
  // The lone \xA0 rules out UTF-8 for good, the first line end has been seen, and the place for a
  // byte order mark is past, so nothing is left to decide.
  scan.feed("abc\r\n\xA0");
  EXPECT_TRUE(scan.settled());
  FormatScan utf8;
  utf8.feed("abc\r\n\xC3\xA1");
  EXPECT_FALSE(utf8.settled()) << "a later byte may still make it invalid";
}

// --- converting lines -----------------------------------------------------

// Every code-page byte but the line ends goes out in UTF-8 and comes back.
TEST(DeclaredEncoding, InputencOptionsAndMagicComments) {
  // CodePage is also the answer for a line that declares nothing. An encoding's name must match to
  // its end: "ISO-8859-2x" is not taken for Latin2.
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
  // Holds 254 bytes, the zero byte among them, so the text has to be handled by its length and not
  // as a C string.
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
  // The LF added above is cut off first, as append_codepage takes the text of a line without its
  // end. Column 0 means every character found a place. Getting the same bytes back also shows that
  // no two of them share a character.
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
  // In the code page \xA0 would be á, but a name is taken as UTF-8 only, so the byte shows as a
  // question mark.
  EXPECT_EQ(name_for_screen("k\xA0m.tex"), "k?m.tex");  // not UTF-8: shown, never guessed
  EXPECT_EQ(name_for_screen("/dir/\xC5\xBE"), "/dir/\x91");
}

}  // namespace
