#include "byte_marks.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)
// The masks of 16 bytes at p, in the low bits. A byte is below 32 exactly
// when its unsigned minimum with 31 is itself, and a continuation byte is
// one that, read as signed, is not above -65 (0xBF).
MarkWord mark_16(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(31)), v);
  const __m128i tex = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('%')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
  const auto bits = [](__m128i m) { return uint64_t(uint32_t(_mm_movemask_epi8(m))); };
  return {bits(_mm_cmpgt_epi8(v, _mm_set1_epi8(char(0xBF)))), bits(_mm_or_si128(control, tex)),
          bits(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')))};
}
#endif

// The masks of the n bytes at p (n <= 64), the continuation bytes in a row
// not yet among the stops.
MarkWord mark_bytes(const char* p, size_t n) {
  MarkWord word{0, 0, 0};
#if defined(__SSE2__)
  if (n == 64) {
    const MarkWord a = mark_16(p), b = mark_16(p + 16), c = mark_16(p + 32), d = mark_16(p + 48);
    return {a.starts | b.starts << 16 | c.starts << 32 | d.starts << 48,
            a.stops | b.stops << 16 | c.stops << 32 | d.stops << 48,
            a.blanks | b.blanks << 16 | c.blanks << 32 | d.blanks << 48};
  }
#endif
  for (size_t i = 0; i < n; ++i) {
    const auto b = uint8_t(p[i]);
    word.starts |= uint64_t((b & 0xC0) != 0x80) << i;
    word.stops |= uint64_t(b < 32 || b == '%' || b == '\\') << i;
    word.blanks |= uint64_t(b == ' ') << i;
  }
  return word;
}

}  // namespace

void ByteMarks::mark(std::string_view piece) {
  const size_t count = piece.size() / 64 + 1;
  words.resize(count);
  uint64_t before = 0;  // the continuation bytes of the word before
  for (size_t w = 0; w < count; ++w) {
    MarkWord word = mark_bytes(piece.data() + 64 * w, std::min<size_t>(64, piece.size() - 64 * w));
    const uint64_t c = ~word.starts;
    word.stops |= c & (c << 1 | before >> 63) & (c << 2 | before >> 62) & (c << 3 | before >> 61);
    before = c;
    words[w] = word;
  }
  words.back().stops |= uint64_t(1) << (piece.size() % 64);
}
