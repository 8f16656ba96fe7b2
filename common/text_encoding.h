// The two encodings a text file may be in, the code page or UTF-8, and the
// rules that convert between them at the edges of the programs: inside,
// the text is always in the code page.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class Encoding : uint8_t { CodePage, Utf8 };
enum class LineEnd : uint8_t { CrLf, Lf, Cr };

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";  // the byte order mark

// What a file's bytes tell of it.
struct TextFormat {
  Encoding encoding = Encoding::CodePage;
  LineEnd line_end = LineEnd::CrLf;  // the first line end of the file; CR LF without one
  bool ascii = true;                 // no byte above 127
  bool bom = false;                  // a UTF-8 text that begins with the byte order mark
  bool operator==(const TextFormat&) const = default;
};

// Decides a text's format from its bytes, fed in pieces of any size: UTF-8
// when the bytes are valid UTF-8 and hold a character of several bytes, or
// when they are all ASCII and one of the first 100 lines declares UTF-8;
// otherwise the code page.
class FormatScan {
 public:
  void feed(std::string_view bytes);
  TextFormat result() const;
  // No further bytes can change the result: the text is no UTF-8, and its
  // line end is known.
  bool settled() const { return invalid_ && line_end_known_ && offset_ >= kUtf8Bom.size(); }

 private:
  void feed_byte(uint8_t b);
  void check_utf8(uint8_t b);
  void see_line_byte(uint8_t b);

  // UTF-8 validity: continuation bytes still due, and the range the next
  // one must lie in (which rules out overlong forms and surrogates).
  int pending_ = 0;
  uint8_t next_low_ = 0x80, next_high_ = 0xBF;
  bool invalid_ = false;
  bool multibyte_ = false;
  bool ascii_ = true;
  size_t offset_ = 0;     // bytes seen, for the byte order mark
  size_t bom_bytes_ = 0;  // how many of them begin it
  // Line ends and the declaration.
  bool line_end_known_ = false, after_cr_ = false;
  LineEnd line_end_ = LineEnd::CrLf;
  int lines_ = 0;
  std::string line_;
  bool declared_ = false;
};

// The whole-text form of FormatScan.
TextFormat scan_format(std::string_view bytes);

// A line that declares its document UTF-8: "\usepackage[utf8]{inputenc}"
// outside a comment, or the magic comment "% !TeX encoding = UTF-8".
bool declares_utf8(std::string_view line);
// Whether one of the first 100 of `count` lines, given by `line_at(i)`
// (i from 1), declares UTF-8.
template <class LineAt>
bool any_declares_utf8(int count, LineAt&& line_at) {
  for (int i = 1; i <= count && i <= 100; ++i)
    if (declares_utf8(line_at(i))) return true;
  return false;
}

// A character of a UTF-8 line that the code page has no place for.
struct Unplaceable {
  size_t column = 0;  // 1-based, in characters; 0: none
  char32_t character = 0;
};

// Appends the code-page text of the UTF-8 `line` to `out`. At the first
// character without a place it stops and returns it; a malformed or cut-off
// sequence counts as such a character (U+FFFD).
Unplaceable append_codepage(std::string& out, std::string_view line);
// The same with every character without a place given as `stand_in`.
void append_codepage_or(std::string& out, std::string_view line, char stand_in);

// A file name from the terminal (UTF-8) as the screen shows it: in the code
// page, a character without a place as "?". The name itself is opened as
// it is.
std::string name_for_screen(std::string_view name);

// Appends the code-page `line` in `format`, with the format's line end:
// a code-page text always ends its lines with CR LF.
void append_encoded_line(std::string& out, std::string_view line, const TextFormat& format);
std::string_view line_end_bytes(const TextFormat& format);
