// Files whose encoding, line end and byte order mark the format scan must
// tell: the table that the scan's and the encoded reader's tests share.
#pragma once
#include <string>
#include <vector>

#include "common/encodings/text_encoding.h"

namespace format_cases {

inline std::string lines(int n, const std::string& line) {
  std::string out;
  for (int i = 0; i < n; ++i) out += line + "\n";
  return out;
}

// Rows fill the members by position, so a change of their order here must be carried through the
// whole table.
struct FormatCase {
  const char* name;
  std::string bytes;
  Encoding encoding;
  LineEnd line_end;
  // A row that leaves both out is pure ASCII without a mark; to set bom it must spell out ascii
  // first.
  bool ascii = true, bom = false;
};

// The rows fix how the clues rank. Bytes that are not valid UTF-8 give CodePage even under a utf8
// declaration, valid non-ASCII gives Utf8 without one, and pure ASCII follows a declaration in its
// first 100 lines, else CodePage. The first line end decides; without one CrLf is expected.
inline std::vector<FormatCase> format_cases() {
  const auto U = Encoding::Utf8, K = Encoding::CodePage;
  const auto CrLf = LineEnd::CrLf, Lf = LineEnd::Lf, Cr = LineEnd::Cr;
  // In "\x8D\x61s" the letter a is written \x61 because a hex escape takes in the hex digits after
  // it: "\x8Das" would read as \x8Da.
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

}  // namespace format_cases
