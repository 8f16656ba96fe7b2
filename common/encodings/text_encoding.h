// The two encodings a text file may be in, the code page or UTF-8, and the
// rules that convert between them at the edges of the programs: inside,
// the text is always in the code page.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Latin2 (ISO-8859-2) and Cp1250 (Windows-1250) are the older 8-bit
// encodings of Czech and Slovak texts (common/eight_bit_encodings.h).
enum class Encoding : uint8_t { CodePage, Utf8, Latin2, Cp1250 };
enum class LineEnd : uint8_t { CrLf, Lf, Cr };

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";  // the byte order mark
// A declaration of UTF-8 is looked for in this many lines, in their first
// kDeclarationWidth bytes.
inline constexpr int kDeclarationLines = 100;
inline constexpr size_t kDeclarationWidth = 1024;

// Characters of a UTF-8 document that the code page lacks („ “ – — … ’),
// each held in the text by a code-page byte that the document does not use
// otherwise: one of the box-drawing signs, which LaTeX sources practically
// never hold. The text treats it as the sign it is (punctuation); it is
// shown and written back as the character it stands for.
struct StandIns {
  static constexpr int kFirst = 176, kLast = 223;  // the bytes that may stand in
  std::array<char32_t, 256> character{};           // 0: the byte stands for itself
  // The byte that stands for c; -1 when none does.
  int byte_for(char32_t c) const;
  // Gives every character of the UTF-8 `text` that the code page lacks and
  // no stand-in holds yet a byte of its own, in the order they first come,
  // among the bytes that are no stand-in and that neither `used` (bytes the
  // code-page text already holds) nor the text's own characters take.
  // Returns how many distinct characters found no byte (0: all have one).
  int add_from(std::string_view text, std::array<bool, 256> used);
  bool empty() const;
  bool operator==(const StandIns&) const = default;
};

// What a file's bytes tell of it.
struct TextFormat {
  Encoding encoding = Encoding::CodePage;
  LineEnd line_end = LineEnd::CrLf;  // the first line end of the file; CR LF without one
  bool ascii = true;                 // no byte above 127
  bool bom = false;                  // a UTF-8 text that begins with the byte order mark
  bool last_line_ended = true;       // the last line has a line end too (a file's reader sets it)
  StandIns stand_ins = {};           // of a UTF-8 or 8-bit text (the document's loader sets them)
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
  bool settled() const { return invalid_ && knows_start(); }
  // The line end and the byte order mark are known.
  bool knows_start() const { return line_end_known_ && offset_ >= kUtf8Bom.size(); }
  // The bytes so far are UTF-8, with no sequence left open; they hold a
  // character of several bytes; they hold bytes that are no UTF-8.
  bool valid_utf8() const { return !invalid_ && pending_ == 0; }
  bool seen_malformed() const { return invalid_; }
  bool starts_with_bom() const { return bom_bytes_ == kUtf8Bom.size(); }
  bool multibyte() const { return multibyte_; }

 private:
  void feed_byte(uint8_t b);
  void check_utf8_run(const char* p, const char* end);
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

// The rule itself: UTF-8 for valid UTF-8 bytes that hold a character of
// several bytes or declare UTF-8.
Encoding decide_encoding(bool valid, bool multibyte, bool declared);

// The encoding a line declares for its document:
// "\usepackage[utf8]{inputenc}" ([latin2], [cp1250]) outside a comment, or
// the magic comment "% !TeX encoding = UTF-8" (ISO-8859-2, windows-1250);
// the code page when it declares none.
Encoding declared_encoding(std::string_view line);
bool declares_utf8(std::string_view line);
// Whether the line declares the code page: "\usepackage[kamenicky]{inputenc}"
// outside a comment.
bool declares_code_page(std::string_view line);
// The encoding that the first of the first 100 of `count` lines, given by
// `line_at(i)` (i from 1), declares; the code page when none does.
template <class LineAt>
Encoding first_declared_encoding(int count, LineAt&& line_at) {
  for (int i = 1; i <= count && i <= kDeclarationLines; ++i)
    if (const Encoding e = declared_encoding(line_at(i)); e != Encoding::CodePage) return e;
  return Encoding::CodePage;
}

// A character of a UTF-8 line that the code page has no place for.
struct Unplaceable {
  size_t column = 0;  // 1-based, in characters; 0: none
  char32_t character = 0;
};

// One step of converting UTF-8 into the code page: what it took of the
// input and what it met there.
struct Utf8Step {
  size_t used = 0;           // bytes of the input taken
  bool at_line_end = false;  // stopped before the CR or LF at input[used]
  bool cut = false;          // stopped before a sequence that the input's end cuts off
  bool malformed = false;    // met bytes that are no UTF-8
  bool multibyte = false;    // met a byte above 127
  Unplaceable bad;           // the first character without a place, counted from the step's start
};
// Appends the code-page text of `input` to `out`, a character without a
// place (a malformed sequence too, as U+FFFD) as "?". Stops before a line
// end when `stop_at_line_end`; a sequence cut off at the end of the input
// is left for the next step, or, when the input is `final`, malformed.
// Characters that `stand_ins` holds become their stand-in bytes.
Utf8Step convert_utf8(std::string& out, std::string_view input, bool stop_at_line_end, bool final,
                      const StandIns* stand_ins = nullptr);

// Appends the code-page text of the UTF-8 `line` to `out`. At the first
// character without a place it stops and returns it; a malformed or cut-off
// sequence counts as such a character (U+FFFD).
Unplaceable append_codepage(std::string& out, std::string_view line);

// A file name from the terminal (UTF-8) as the screen shows it: in the code
// page, a character without a place as "?". The name itself is opened as
// it is.
std::string name_for_screen(std::string_view name);

// Appends the code-page `line` in `format`, with the format's line end.
void append_encoded_line(std::string& out, std::string_view line, const TextFormat& format);
std::string_view line_end_bytes(const TextFormat& format);
