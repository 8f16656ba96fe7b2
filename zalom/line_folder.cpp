#include "line_folder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/base/ascii.h"
#include "common/base/fold_break.h"

namespace {

// The first byte below 32 in [p, end), or end. Sixteen bytes at a time
// where the processor has SSE2: a byte is below 32 exactly when its
// unsigned minimum with 31 is itself. Elsewhere eight bytes at a time: a
// word holds a byte below 32 exactly when subtracting 32 from every byte
// borrows into a byte whose top bit was clear.
const char* find_control(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i k31 = _mm_set1_epi8(31);
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int below = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, k31), v));
    if (below != 0) return p + __builtin_ctz(unsigned(below));
    p += 16;
  }
#endif
  constexpr uint64_t kLow = 0x2020202020202020ULL;
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  while (end - p >= 8) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if (((w - kLow) & ~w & kHigh) != 0) break;
    p += 8;
  }
  while (p < end && uint8_t(*p) >= 32) ++p;
  return p;
}

// Whether the n bytes at p are all below 128.
bool ascii_only(const char* p, size_t n) {
  uint64_t high = 0;
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    high |= w;
  }
  for (; n > 0; ++p, --n) high |= uint8_t(*p);
  return (high & 0x8080808080808080ULL) == 0;
}

constexpr std::string_view kVerb = "\\verb";

// Whether `text` begins with the characters of "\\verb", each character
// known by its first byte, as the break rule sees them.
bool begins_verb(std::string_view text) {
  size_t matched = 0;
  for (size_t i = 0; i < text.size() && matched < kVerb.size(); ++i) {
    if ((uint8_t(text[i]) & 0xC0) == 0x80 && i > 0) continue;
    if (text[i] != kVerb[matched++]) return false;
  }
  return matched == kVerb.size();
}

}  // namespace

// Of a UTF-8 text, a line of fewer than 80 characters or a piece broken
// off a longer one goes from the input to the sink without being copied
// too; the bytes it took, 0 when the piece needs the buffer (an empty
// line, a control code other than a line end, a run of continuation bytes
// that the buffer counts otherwise, or the piece's end too soon). The
// characters are counted by the marks of the piece, 64 bytes at a time;
// only a "\\verb" or a "%" on the way asks for a look at the TeX.
size_t LineFolder::feed_utf8_directly(std::string_view piece, size_t from) {
  // A continuation byte with nothing to continue is a character of its own.
  if ((uint8_t(piece[from]) & 0xC0) == 0x80) return 0;
  const MarkWord* const words = marks_.words.data();
  // Where characters 40, 79 and 80 start: the break looks at no other.
  size_t start40 = 0, start79 = 0, start80 = 0;
  size_t chars = 0;
  bool verb = false, percent = false;
  uint64_t earlier_starts = 0;  // of the word before
  for (size_t w = from / 64, first = from % 64;; ++w, first = 0) {
    const uint64_t range = ~uint64_t(0) << first;
    uint64_t stops = words[w].stops & range;
    // Bits below the first stop that is no "%" or "\\".
    uint64_t live = ~uint64_t(0);
    for (; stops != 0; stops &= stops - 1) {
      const size_t at = 64 * w + size_t(__builtin_ctzll(stops));
      if (at == piece.size() || uint8_t(piece[at]) < 32) {
        live = (stops & -stops) - 1;
        break;
      }
      if (piece[at] == '%')
        percent = true;
      else if (piece[at] == '\\')
        verb = verb || begins_verb(piece.substr(at));
      else
        return 0;  // a fifth byte of a character
    }
    const uint64_t starts = words[w].starts & range & live;
    const BitCounts counts(starts);
    const size_t n = counts.count();
    if (chars <= 40 && 40 < chars + n) start40 = 64 * w + counts.select(unsigned(40 - chars)) - from;
    if (chars + n > kFoldWidth) {
      // Character 79 starts at the start before character 80, in this word
      // or the one before.
      const unsigned bit80 = counts.select(unsigned(kFoldWidth - chars));
      start80 = 64 * w + bit80 - from;
      const uint64_t before80 = starts & ((uint64_t(1) << bit80) - 1);
      start79 = before80 != 0 ? 64 * w + 63 - size_t(__builtin_clzll(before80)) - from
                              : 64 * w - 1 - size_t(__builtin_clzll(earlier_starts)) - from;
    }
    earlier_starts = starts;
    chars += n;
    const char* const p = piece.data() + from;
    if (chars > kFoldWidth) {  // 80 characters and the start of the next
      const size_t cut = verb ? utf8_break(p, start80) : blank_break(from, start40, start79);
      ++breaks_;
      sink_.line({p, cut});
      if ((percent || verb) && opens_comment({p, cut})) continue_comment();
      after_cr_ = false;
      return cut;
    }
    if (stops != 0) {
      const size_t stop = 64 * w + size_t(__builtin_ctzll(stops)) - from;
      if (stop == 0 || from + stop == piece.size() || (p[stop] != '\r' && p[stop] != '\n') || chars == kFoldWidth)
        return 0;
      sink_.line({p, stop});
      after_cr_ = p[stop] == '\r';
      return stop + 1;
    }
  }
}

// The break rule where no \verb is about, by the marks: after the last
// blank among characters 40 to 78 (bytes start40 to start79 from `from`)
// and the continuation bytes that belong to it, else before character 79.
// The bytes of the output line.
size_t LineFolder::blank_break(size_t from, size_t start40, size_t start79) const {
  const MarkWord* const words = marks_.words.data();
  const size_t low = from + start40, high = from + start79;
  for (size_t w = (high - 1) / 64 + 1; w-- > low / 64;) {
    uint64_t blanks = words[w].blanks;
    if (w == (high - 1) / 64 && high % 64 != 0) blanks &= (uint64_t(1) << (high % 64)) - 1;
    if (w == low / 64) blanks &= ~uint64_t(0) << (low % 64);
    if (blanks == 0) continue;
    // The next character starts by character 79 at the latest.
    const size_t after = 64 * w + 64 - size_t(__builtin_clzll(blanks));
    for (size_t v = after / 64;; ++v) {
      const uint64_t starts = words[v].starts & (v == after / 64 ? ~uint64_t(0) << (after % 64) : ~uint64_t(0));
      if (starts != 0) return 64 * v + size_t(__builtin_ctzll(starts)) - from;
    }
  }
  return start79;
}

// The break rule on the first 80 characters at p, the 81st starting at
// start80, taken on the characters' first bytes (a blank is one byte and
// the first of no other character): the bytes of the output line.
size_t LineFolder::utf8_break(const char* p, size_t start80) {
  const std::string_view line(p, start80);
  std::array<uint16_t, kFoldWidth + 1> starts;
  size_t chars = 0;
  for (size_t at = 0; at < line.size(); ++at)
    if ((uint8_t(line[at]) & 0xC0) != 0x80) starts[chars++] = uint16_t(at);
  std::array<char, kFoldWidth> firsts;
  for (size_t i = 0; i < kFoldWidth; ++i) firsts[i] = p[starts[i]];
  return starts[break_position({firsts.data(), kFoldWidth})];
}

void LineFolder::feed(std::string_view bytes) {
  if (utf8_) marks_.mark(bytes);
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    if (len_ == 0 && utf8_) {
      if (const size_t took = feed_utf8_directly(bytes, size_t(p - bytes.data()))) {
        p += took;
        continue;
      }
    }
    if (len_ == 0) {
      // While no part of a line waits in the buffer, lines and broken-off
      // pieces go from the input to the sink without being copied. Of a
      // UTF-8 text only a piece of ASCII is sure to be as many characters
      // as bytes; a line shorter than the width in bytes is so in
      // characters too.
      const char* stop = find_control(p, std::min(end, p + kFoldWidth));
      const size_t run = size_t(stop - p);
      if (run == kFoldWidth && (!utf8_ || ascii_only(p, kFoldWidth))) {
        const size_t at = break_position({p, kFoldWidth});
        ++breaks_;
        sink_.line({p, at});
        if (opens_comment({p, at})) continue_comment();
        p += at;
        after_cr_ = false;
        continue;
      }
      if (run > 0 && run < kFoldWidth && stop < end && (*stop == '\r' || *stop == '\n')) {
        sink_.line({p, run});
        after_cr_ = *stop == '\r';
        p = stop + 1;
        continue;
      }
    }
    const char* control = find_control(p, end);
    if (control != p) {
      append(p, size_t(control - p));
      after_cr_ = false;
    }
    if (control == end) return;
    const char c = *control;
    p = control + 1;
    if (c == '\r') {
      end_line();
      after_cr_ = true;
    } else if (c == '\t') {
      append_tab();
      after_cr_ = false;
    } else {
      if (c == '\n' && !after_cr_) end_line();
      after_cr_ = false;
    }
  }
}

void LineFolder::finish() {
  last_line_ended_ = len_ == 0;
  if (len_ > 0) end_line();
  after_cr_ = false;
}

void LineFolder::append(const char* text, size_t n) {
  if (utf8_) return append_utf8(text, n);
  while (n > 0) {
    const size_t take = std::min(n, kFoldWidth - len_);
    std::memcpy(buf_.data() + len_, text, take);
    len_ += take;
    text += take;
    n -= take;
    if (len_ == kFoldWidth) fold();
  }
}

void LineFolder::fold() {
  const size_t p = break_position({buf_.data(), kFoldWidth});
  ++breaks_;
  sink_.line({buf_.data(), p});
  const bool comment = opens_comment({buf_.data(), p});
  std::memmove(buf_.data(), buf_.data() + p, kFoldWidth - p);
  len_ = kFoldWidth - p;
  if (comment) continue_comment();
}

// The rest of a line broken inside a comment gets a "%" in front.
void LineFolder::continue_comment() {
  std::memmove(buf_.data() + 1, buf_.data(), len_);
  buf_[0] = '%';
  ++len_;
  if (!utf8_) return;
  for (size_t i = chars_; i > 0; --i) starts_[i] = uint16_t(starts_[i - 1] + 1);
  starts_[0] = 0;
  ++chars_;
}

void LineFolder::append_tab() {
  static constexpr char kBlanks[] = "        ";
  // A full line of UTF-8 waits to be broken until the next character
  // starts; the tab's column is the one after the break.
  if (utf8_ && chars_ == kFoldWidth) fold_utf8();
  const size_t column = utf8_ ? chars_ : len_;
  append(kBlanks, 8 - column % 8);
}

// A character is folded only once the next one starts (or the line ends),
// so that all its bytes are in the buffer.
void LineFolder::append_utf8(const char* text, size_t n) {
  for (const char* const end = text + n; text < end; ++text) {
    // A continuation byte with no character to continue, or beyond the
    // longest character, counts as a character of its own.
    const bool continues = (uint8_t(*text) & 0xC0) == 0x80 && chars_ > 0 && len_ - starts_[chars_ - 1] < 4;
    if (!continues) {
      if (chars_ == kFoldWidth) fold_utf8();
      starts_[chars_++] = uint16_t(len_);
    }
    buf_[len_++] = *text;
  }
}

// The break rule applied to the characters: each stands for itself by its
// first byte, which is a blank only for a blank.
void LineFolder::fold_utf8() {
  std::array<char, kFoldWidth> firsts;
  for (size_t i = 0; i < kFoldWidth; ++i) firsts[i] = buf_[starts_[i]];
  const size_t p = break_position({firsts.data(), kFoldWidth});
  const size_t cut = starts_[p];
  ++breaks_;
  sink_.line({buf_.data(), cut});
  const bool comment = opens_comment({buf_.data(), cut});
  std::memmove(buf_.data(), buf_.data() + cut, len_ - cut);
  len_ -= cut;
  for (size_t i = p; i < chars_; ++i) starts_[i - p] = uint16_t(starts_[i] - cut);
  chars_ -= p;
  if (comment) continue_comment();
}

void LineFolder::end_line() {
  if (utf8_ && chars_ == kFoldWidth) fold_utf8();
  sink_.line({buf_.data(), len_});
  len_ = 0;
  chars_ = 0;
}
