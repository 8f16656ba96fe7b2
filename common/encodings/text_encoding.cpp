#include "text_encoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "codepage.h"
#include "common/base/ascii.h"
#include "eight_bit_encodings.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

struct EncodingName {
  std::string_view inputenc;        // the declaration by the inputenc package
  std::string_view magic_names[2];  // after "!TeX encoding ="
  Encoding encoding;
};
constexpr EncodingName kEncodingNames[] = {
    {"\\usepackage[utf8]{inputenc}", {"utf-8", "utf8"}, Encoding::Utf8},
    {"\\usepackage[latin2]{inputenc}", {"iso-8859-2", "latin2"}, Encoding::Latin2},
    {"\\usepackage[cp1250]{inputenc}", {"windows-1250", "cp1250"}, Encoding::Cp1250},
};

#if defined(__SSE2__)
// Of 16 bytes at p, in the low bits: those above 127, those that are no
// continuation byte (10xxxxxx), those that are ASCII or the lead of three
// or four bytes, and those below the first lead of two bytes (C2). Read as
// signed, a continuation byte is not above -65, a long lead is above -33,
// and C2 is -62.
struct Utf8Kinds {
  uint64_t above_127, no_continuation, long_or_ascii, below_c2;
};

Utf8Kinds utf8_kinds_16(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const auto bits = [](__m128i m) { return uint64_t(uint32_t(_mm_movemask_epi8(m))); };
  return {bits(v), bits(_mm_cmpgt_epi8(v, _mm_set1_epi8(char(0xBF)))),
          bits(_mm_cmpgt_epi8(v, _mm_set1_epi8(char(0xDF)))), bits(_mm_cmpgt_epi8(_mm_set1_epi8(char(0xC2)), v))};
}
#endif

// Checks whole 64-byte blocks of UTF-8 made of ASCII and characters of
// two bytes, 16 bytes at a time where the processor has SSE2. A block is
// UTF-8 when it holds no long lead and no C0 or C1 (overlong forms), and
// its continuation bytes are exactly those right after a lead. Returns
// where the blocks end, before the first block that holds something else
// (which may be no fault) and never inside a character; sets `high` when a
// byte above 127 was passed.
const char* skip_two_byte_utf8(const char* p, const char* end, bool& high) {
#if defined(__SSE2__)
  uint64_t carried = 0;  // a lead ends the block before: its continuation is due at bit 0
  for (; end - p >= 64; p += 64) {
    const Utf8Kinds a = utf8_kinds_16(p), b = utf8_kinds_16(p + 16), c = utf8_kinds_16(p + 32),
                    d = utf8_kinds_16(p + 48);
    const auto join = [&](uint64_t Utf8Kinds::*kind) {
      return a.*kind | b.*kind << 16 | c.*kind << 32 | d.*kind << 48;
    };
    const uint64_t above_127 = join(&Utf8Kinds::above_127), no_continuation = join(&Utf8Kinds::no_continuation);
    const uint64_t continuations = above_127 & ~no_continuation, leads = above_127 & no_continuation;
    if ((above_127 & join(&Utf8Kinds::long_or_ascii)) != 0 || (leads & join(&Utf8Kinds::below_c2)) != 0 ||
        (leads << 1 | carried) != continuations)
      break;
    high = high || above_127 != 0;
    carried = leads >> 63;
  }
  // A character cut at the last block's end is checked byte by byte.
  return carried != 0 ? p - 1 : p;
#else
  (void)end;
  (void)high;
  return p;
#endif
}

void skip_blanks(std::string_view& s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
}

// Takes `word` (any letter case) from the front of `s`.
bool take(std::string_view& s, std::string_view word) {
  if (s.size() < word.size() || !ascii::equal_ignoring_case(s.substr(0, word.size()), word)) return false;
  s.remove_prefix(word.size());
  return true;
}

// "!TeX encoding = UTF-8" (or another name of kEncodingNames) after the
// "%", blanks free, letters in any case; the code page for anything else.
Encoding encoding_comment(std::string_view comment) {
  skip_blanks(comment);
  if (!take(comment, "!tex")) return Encoding::CodePage;
  const size_t before = comment.size();
  skip_blanks(comment);
  if (comment.size() == before || !take(comment, "encoding")) return Encoding::CodePage;
  skip_blanks(comment);
  if (!take(comment, "=")) return Encoding::CodePage;
  skip_blanks(comment);
  for (const EncodingName& name : kEncodingNames) {
    for (const std::string_view magic : name.magic_names) {
      std::string_view rest = comment;
      if (!take(rest, magic)) continue;
      skip_blanks(rest);
      if (rest.empty()) return name.encoding;
    }
  }
  return Encoding::CodePage;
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

// The code-page byte of every character of two UTF-8 bytes (U+0080 to
// U+07FF), 0 for none: the national letters are all among them.
struct TwoByteTable {
  std::array<uint8_t, 0x800> bytes{};
  TwoByteTable() {
    for (char32_t c = 0x80; c < 0x800; ++c) {
      const int b = codepage::from_unicode(c);
      bytes[c] = b < 0 ? 0 : uint8_t(b);
    }
  }
};

const TwoByteTable& two_byte_table() {
  static const TwoByteTable table;
  return table;
}

// What may follow a UTF-8 lead byte: how many continuation bytes (-1: the
// byte leads nothing, 0: ASCII), and the range of the first of them, which
// rules out overlong forms, surrogates and values above U+10FFFF.
struct Utf8Lead {
  int continuation;
  uint8_t low, high;
};

Utf8Lead utf8_lead(uint8_t b) {
  if (b < 0x80) return {0, 0, 0};
  if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF};
  if (b == 0xE0) return {2, 0xA0, 0xBF};  // no overlong forms
  if (b == 0xED) return {2, 0x80, 0x9F};  // no surrogates
  if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF};
  if (b == 0xF0) return {3, 0x90, 0xBF};
  if (b == 0xF4) return {3, 0x80, 0x8F};  // nothing above U+10FFFF
  if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF};
  return {-1, 0, 0};
}

// Stands for a malformed sequence; no character has this value.
constexpr char32_t kMalformed = 0x110000;

// One sequence at s[pos], strictly: its length and character, kMalformed
// for a malformed one (of the returned length); 0 when the end of `s` cuts
// it off.
size_t decode_strict(std::string_view s, size_t pos, char32_t& c) {
  const Utf8Lead lead = utf8_lead(uint8_t(s[pos]));
  if (lead.continuation < 0) {
    c = kMalformed;
    return 1;
  }
  char32_t value = uint8_t(s[pos]) & (0x3F >> lead.continuation);
  uint8_t low = lead.low, high = lead.high;
  for (int i = 1; i <= lead.continuation; ++i) {
    if (pos + size_t(i) >= s.size()) return 0;
    const auto b = uint8_t(s[pos + size_t(i)]);
    if (b < low || b > high) {
      c = kMalformed;
      return size_t(i);
    }
    value = value << 6 | (b & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  c = value;
  return size_t(lead.continuation) + 1;
}

}  // namespace

Encoding decide_encoding(bool valid, bool multibyte, bool declared) {
  return valid && (multibyte || declared) ? Encoding::Utf8 : Encoding::CodePage;
}

int StandIns::byte_for(char32_t c) const {
  for (int b = kFirst; b <= kLast; ++b)
    if (character[size_t(b)] == c) return b;
  return -1;
}

int StandIns::add_from(std::string_view text, std::array<bool, 256> used) {
  std::vector<char32_t> foreign;
  for (size_t pos = 0; pos < text.size();) {
    char32_t c;
    const size_t len = codepage::decode_utf8(text, pos, c);
    pos += len == 0 ? text.size() - pos : len;
    const int b = codepage::from_unicode(c);
    if (b >= 0) {
      used[size_t(b)] = true;
    } else if (byte_for(c) < 0 && std::find(foreign.begin(), foreign.end(), c) == foreign.end()) {
      foreign.push_back(c);
    }
  }
  size_t next = 0;
  for (int b = kFirst; b <= kLast && next < foreign.size(); ++b)
    if (!used[size_t(b)] && character[size_t(b)] == 0) character[size_t(b)] = foreign[next++];
  if (next == foreign.size()) return 0;
  // None of them gets one: a text is held whole or not at all.
  for (size_t i = 0; i < next; ++i) character[size_t(byte_for(foreign[i]))] = 0;
  return int(foreign.size());
}

bool StandIns::empty() const {
  for (int b = kFirst; b <= kLast; ++b)
    if (character[size_t(b)] != 0) return false;
  return true;
}

Utf8Step convert_utf8(std::string& out, std::string_view input, bool stop_at_line_end, bool final,
                      const StandIns* stand_ins) {
  // The input is taken in windows, so that the room made in `out` fits
  // the line, not the whole input. A character gives one byte, never more
  // than its own bytes; the eight-byte copy may pass a window's end by 7.
  constexpr size_t kWindow = 256, kSlack = 8;
  Utf8Step step;
  const size_t start = out.size();
  size_t done = start;  // bytes of `out` written
  const char* const text = input.data();
  const auto& two_bytes = two_byte_table().bytes;
  const size_t n = input.size();
  size_t pos = 0;
  bool stopped = false;
  while (pos < n && !stopped) {
    const size_t window_end = pos + std::min(kWindow, n - pos);
    out.resize(done + (window_end - pos) + kSlack);
    char* const from = out.data() + done;
    char* q = from;
    while (pos < window_end) {
      // Printable ASCII eight bytes at a time, up to the first byte above
      // 127 or below 32 (which borrows into a clear top bit; bits above the
      // first such byte may be wrong, the first one is not).
      if constexpr (std::endian::native == std::endian::little) {
        if (n - pos >= 8) {
          uint64_t w;
          std::memcpy(&w, text + pos, 8);
          constexpr uint64_t kHigh = 0x8080808080808080ULL, k32 = 0x2020202020202020ULL;
          const uint64_t special = (w | ((w - k32) & ~w)) & kHigh;
          const size_t plain = special == 0 ? 8 : size_t(std::countr_zero(special)) / 8;
          std::memcpy(q, &w, 8);
          q += plain;
          pos += plain;
          if (plain == 8) continue;
        }
      }
      const auto b0 = uint8_t(text[pos]);
      if (b0 < 0x80) {
        if (stop_at_line_end && (b0 == '\r' || b0 == '\n')) {
          step.at_line_end = stopped = true;
          break;
        }
        *q++ = char(b0);
        ++pos;
        continue;
      }
      step.multibyte = true;
      if (b0 >= 0xC2 && b0 <= 0xDF && pos + 1 < n && (uint8_t(text[pos + 1]) & 0xC0) == 0x80) {
        const uint8_t b = two_bytes[size_t((b0 & 0x1F) << 6 | (uint8_t(text[pos + 1]) & 0x3F))];
        if (b != 0) {
          *q++ = char(b);
          pos += 2;
          continue;
        }
      }
      char32_t c;
      size_t len = decode_strict(input, pos, c);
      if (len == 0) {
        if (!final) {
          step.cut = stopped = true;
          break;
        }
        len = n - pos;
        c = kMalformed;
      }
      pos += len;
      if (c == kMalformed) {
        step.malformed = true;
        c = 0xFFFD;
      }
      int b = codepage::from_unicode(c);
      if (b < 0 && stand_ins != nullptr) b = stand_ins->byte_for(c);
      if (b < 0 && step.bad.column == 0) step.bad = {done + size_t(q - from) - start + 1, c};
      *q++ = b < 0 ? '?' : char(b);
    }
    done += size_t(q - from);
  }
  out.resize(done);
  step.used = pos;
  return step;
}

void FormatScan::feed(std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    // Once the line end is known and the declaration no longer matters,
    // only the UTF-8 validity is left to follow.
    const bool lines_done =
        offset_ >= kUtf8Bom.size() && line_end_known_ && (lines_ >= kDeclarationLines || declared_ || !ascii_);
    if (lines_done) {
      if (!invalid_) check_utf8_run(p, end);
      return;
    }
    feed_byte(uint8_t(*p++));
  }
}

// Blocks of ASCII and two-byte characters are checked at once; what
// follows them, up to the next block (and the rest of a character), byte
// by byte.
void FormatScan::check_utf8_run(const char* p, const char* end) {
  while (p < end && !invalid_) {
    if (pending_ == 0) {
      bool high = false;
      p = skip_two_byte_utf8(p, end, high);
      if (high) {
        multibyte_ = true;
        ascii_ = false;
      }
    }
    for (const char* const stop = std::min(end, p + 64); p < end && !invalid_ && (p < stop || pending_ > 0);)
      check_utf8(uint8_t(*p++));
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
  const Utf8Lead lead = utf8_lead(b);
  if (lead.continuation < 0) {
    invalid_ = true;
    return;
  }
  pending_ = lead.continuation;
  next_low_ = lead.low;
  next_high_ = lead.high;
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
  const bool declared = declared_ || (lines_ < kDeclarationLines && declares_utf8(line_));
  f.encoding = decide_encoding(valid_utf8(), multibyte_, declared);
  f.bom = f.encoding == Encoding::Utf8 && starts_with_bom();
  return f;
}

TextFormat scan_format(std::string_view bytes) {
  FormatScan scan;
  scan.feed(bytes);
  return scan.result();
}

Encoding declared_encoding(std::string_view line) {
  const size_t percent = comment_start(line);
  const std::string_view code = line.substr(0, percent);
  for (const EncodingName& name : kEncodingNames)
    if (code.find(name.inputenc) != std::string_view::npos) return name.encoding;
  return percent == std::string_view::npos ? Encoding::CodePage : encoding_comment(line.substr(percent + 1));
}

bool declares_utf8(std::string_view line) { return declared_encoding(line) == Encoding::Utf8; }

bool declares_code_page(std::string_view line) {
  return line.substr(0, comment_start(line)).find("\\usepackage[kamenicky]{inputenc}") != std::string_view::npos;
}

Unplaceable append_codepage(std::string& out, std::string_view line) {
  const size_t start = out.size();
  const Unplaceable bad = convert_utf8(out, line, false, true).bad;
  if (bad.column != 0) out.resize(start + bad.column - 1);
  return bad;
}

std::string name_for_screen(std::string_view name) {
  std::string out;
  convert_utf8(out, name, false, true);
  return out;
}

std::string_view line_end_bytes(const TextFormat& format) {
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
  } else if (format.encoding != Encoding::Utf8) {
    append_eight_bit(out, line, format.encoding, &format.stand_ins);
  } else {
    // Written into room for the longest form, then cut to what it took.
    const Utf8Table& table = utf8_table();
    const size_t start = out.size();
    out.resize(start + line.size() * 4);  // a stand-in's character may take 4
    char* p = out.data() + start;
    for (const char ch : line) {
      if (uint8_t(ch) < 0x80) {
        *p++ = ch;
        continue;
      }
      if (const char32_t c = format.stand_ins.character[uint8_t(ch)]; c != 0) {
        std::string utf8;
        codepage::append_utf8(utf8, c);
        std::memcpy(p, utf8.data(), utf8.size());
        p += utf8.size();
        continue;
      }
      const auto& enc = table.bytes[uint8_t(ch)];
      std::memcpy(p, &enc[1], 3);
      p += enc[0];
    }
    out.resize(size_t(p - out.data()));
  }
  out += line_end_bytes(format);
}
