#include "text_encoding.h"

#include <array>
#include <cctype>
#include <cstring>

#include "codepage.h"

namespace {

constexpr int kDeclarationLines = 100;
constexpr size_t kDeclarationWidth = 1024;  // a longer line is judged by its start
constexpr std::string_view kInputencUtf8 = "\\usepackage[utf8]{inputenc}";

// The first byte above 127 in [p, end), or end; eight bytes at a time.
const char* skip_ascii(const char* p, const char* end) {
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  while (end - p >= 8) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if ((w & kHigh) != 0) break;
    p += 8;
  }
  while (p < end && uint8_t(*p) < 0x80) ++p;
  return p;
}

bool equal_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
  return true;
}

void skip_blanks(std::string_view& s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
}

// Takes `word` (any letter case) from the front of `s`.
bool take(std::string_view& s, std::string_view word) {
  if (s.size() < word.size() || !equal_letters(s.substr(0, word.size()), word)) return false;
  s.remove_prefix(word.size());
  return true;
}

// "!TeX encoding = UTF-8" after the "%", blanks free, letters in any case.
bool is_encoding_comment(std::string_view comment) {
  skip_blanks(comment);
  if (!take(comment, "!tex")) return false;
  const size_t before = comment.size();
  skip_blanks(comment);
  if (comment.size() == before || !take(comment, "encoding")) return false;
  skip_blanks(comment);
  if (!take(comment, "=")) return false;
  skip_blanks(comment);
  if (!take(comment, "utf-8") && !take(comment, "utf8")) return false;
  skip_blanks(comment);
  return comment.empty();
}

// Where the comment of a line starts: its first "%" not escaped by a "\".
size_t comment_start(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\') {
      ++i;
    } else if (line[i] == '%') {
      return i;
    }
  }
  return std::string_view::npos;
}

// The UTF-8 form of every code-page byte: its length and up to 3 bytes.
struct Utf8Table {
  std::array<std::array<char, 4>, 256> bytes{};
  Utf8Table() {
    for (int b = 0; b < 256; ++b) {
      std::string s;
      codepage::append_utf8(s, codepage::to_unicode(uint8_t(b)));
      bytes[size_t(b)][0] = char(s.size());
      std::memcpy(&bytes[size_t(b)][1], s.data(), s.size());
    }
  }
};

const Utf8Table& utf8_table() {
  static const Utf8Table table;
  return table;
}

// The code-page byte of the character at line[pos], or -1; `len` gets the
// length of its sequence (at least 1).
int next_codepage_byte(std::string_view line, size_t pos, size_t& len, char32_t& c) {
  len = codepage::decode_utf8(line, pos, c);
  if (len == 0) {  // cut off at the end of the line
    len = line.size() - pos;
    c = 0xFFFD;
  }
  return c == 0xFFFD ? -1 : codepage::from_unicode(c);
}

// Appends the code-page text of `line`; a character without a place
// becomes `stand_in`, or, when that is -1, ends the conversion and is
// returned.
Unplaceable convert_line(std::string& out, std::string_view line, int stand_in) {
  size_t column = 0;
  for (size_t pos = 0; pos < line.size();) {
    const char* ascii_end = skip_ascii(line.data() + pos, line.data() + line.size());
    const size_t n = size_t(ascii_end - (line.data() + pos));
    out.append(line.data() + pos, n);
    pos += n;
    column += n;
    if (pos == line.size()) break;
    size_t len;
    char32_t c;
    int b = next_codepage_byte(line, pos, len, c);
    ++column;
    pos += len;
    if (b < 0) {
      if (stand_in < 0) return {column, c};
      b = stand_in;
    }
    out += char(b);
  }
  return {};
}

}  // namespace

void FormatScan::feed(std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    // Once the line end is known and the declaration no longer matters,
    // only the UTF-8 validity is left to follow.
    const bool lines_done =
        offset_ >= kUtf8Bom.size() && line_end_known_ && (lines_ >= kDeclarationLines || declared_ || !ascii_);
    if (lines_done) {
      if (invalid_) return;
      if (pending_ == 0) p = skip_ascii(p, end);
      if (p == end) return;
      check_utf8(uint8_t(*p++));
    } else {
      feed_byte(uint8_t(*p++));
    }
  }
}

void FormatScan::feed_byte(uint8_t b) {
  if (offset_ < kUtf8Bom.size() && bom_bytes_ == offset_ && char(b) == kUtf8Bom[offset_]) ++bom_bytes_;
  ++offset_;
  if (!invalid_) check_utf8(b);
  if (b >= 0x80) ascii_ = false;
  see_line_byte(b);
}

void FormatScan::check_utf8(uint8_t b) {
  if (pending_ > 0) {
    if (b < next_low_ || b > next_high_) {
      invalid_ = true;
      return;
    }
    --pending_;
    next_low_ = 0x80;
    next_high_ = 0xBF;
    return;
  }
  if (b < 0x80) return;
  ascii_ = false;
  multibyte_ = true;
  if (b >= 0xC2 && b <= 0xDF) {
    pending_ = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    pending_ = 2;
    if (b == 0xE0) next_low_ = 0xA0;   // no overlong forms
    if (b == 0xED) next_high_ = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    pending_ = 3;
    if (b == 0xF0) next_low_ = 0x90;
    if (b == 0xF4) next_high_ = 0x8F;  // nothing above U+10FFFF
  } else {
    invalid_ = true;
  }
}

void FormatScan::see_line_byte(uint8_t b) {
  const bool lf_after_cr = b == '\n' && after_cr_;
  if (after_cr_ && !line_end_known_) {
    line_end_ = lf_after_cr ? LineEnd::CrLf : LineEnd::Cr;
    line_end_known_ = true;
  }
  after_cr_ = false;
  if (lf_after_cr) return;
  if (b == '\r' || b == '\n') {
    if (b == '\r') {
      after_cr_ = true;
    } else if (!line_end_known_) {
      line_end_ = LineEnd::Lf;
      line_end_known_ = true;
    }
    if (lines_ < kDeclarationLines && !declared_) declared_ = declares_utf8(line_);
    ++lines_;
    line_.clear();
    return;
  }
  if (lines_ < kDeclarationLines && line_.size() < kDeclarationWidth) line_ += char(b);
}

TextFormat FormatScan::result() const {
  TextFormat f;
  f.ascii = ascii_;
  f.line_end = line_end_known_ ? line_end_ : after_cr_ ? LineEnd::Cr : LineEnd::CrLf;
  const bool valid = !invalid_ && pending_ == 0;
  const bool declared = declared_ || (lines_ < kDeclarationLines && declares_utf8(line_));
  if (valid && (multibyte_ || declared)) f.encoding = Encoding::Utf8;
  f.bom = f.encoding == Encoding::Utf8 && bom_bytes_ == kUtf8Bom.size();
  return f;
}

TextFormat scan_format(std::string_view bytes) {
  FormatScan scan;
  scan.feed(bytes);
  return scan.result();
}

bool declares_utf8(std::string_view line) {
  const size_t percent = comment_start(line);
  if (line.substr(0, percent).find(kInputencUtf8) != std::string_view::npos) return true;
  return percent != std::string_view::npos && is_encoding_comment(line.substr(percent + 1));
}

Unplaceable append_codepage(std::string& out, std::string_view line) { return convert_line(out, line, -1); }

void append_codepage_or(std::string& out, std::string_view line, char stand_in) {
  convert_line(out, line, uint8_t(stand_in));
}

std::string name_for_screen(std::string_view name) {
  std::string out;
  append_codepage_or(out, name, '?');
  return out;
}

std::string_view line_end_bytes(const TextFormat& format) {
  if (format.encoding == Encoding::CodePage) return "\r\n";
  switch (format.line_end) {
    case LineEnd::Lf: return "\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::CrLf: break;
  }
  return "\r\n";
}

void append_encoded_line(std::string& out, std::string_view line, const TextFormat& format) {
  if (format.encoding == Encoding::CodePage) {
    out += line;
  } else {
    const Utf8Table& table = utf8_table();
    for (const char ch : line) {
      const auto& enc = table.bytes[uint8_t(ch)];
      out.append(&enc[1], size_t(enc[0]));
    }
  }
  out += line_end_bytes(format);
}
