// Bit masks over the bytes of a text, 64 bytes to a word, for walking a
// UTF-8 text by characters without looking at every byte.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Of 64 bytes of a text: bit i of each mask tells of byte i.
struct MarkWord {
  // The bytes that begin a character of a UTF-8 text: all but the
  // continuation bytes 10xxxxxx.
  uint64_t starts;
  // The bytes a folder must look at: codes below 32, "%" and "\", the
  // fifth and further continuation bytes in a row (which begin characters
  // of their own in the folder's buffer), and the first byte past the
  // piece's end.
  uint64_t stops;
  uint64_t blanks;
};

// The marks of a piece of text: word w tells of bytes 64 w to 64 w + 63.
struct ByteMarks {
  std::vector<MarkWord> words;

  void mark(std::string_view piece);
};

// The set bits of a word, counted once for counting and finding them. The
// processor's own count is not in the baseline instruction set, and the
// library's stand-in is a call: the bits are counted in the word, each
// byte's count summed with those before it by one multiplication.
class BitCounts {
 public:
  explicit BitCounts(uint64_t m) : bits_(m) {
    m -= (m >> 1) & 0x5555555555555555ULL;
    m = (m & 0x3333333333333333ULL) + ((m >> 2) & 0x3333333333333333ULL);
    m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    sums_ = m * kOnes;
  }
  unsigned count() const { return unsigned(sums_ >> 56); }

  // The position of set bit number k (from 0), k < count(): the bytes whose
  // running count is at most k lie before the bit's byte; a table finds
  // the bit in it.
  unsigned select(unsigned k) const {
    const uint64_t at_most_k = ((k * kOnes) | kHighs) - sums_;
    const unsigned byte = unsigned((((at_most_k & kHighs) >> 7) * kOnes) >> 56);
    const unsigned before = byte == 0 ? 0 : unsigned(sums_ >> (8 * byte - 8)) & 0xFF;
    return 8 * byte + kBitOfByte[(bits_ >> (8 * byte)) & 0xFF][k - before];
  }

 private:
  static constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  // kBitOfByte[b][k]: the position of set bit number k of the byte b.
  static constexpr auto kBitOfByte = [] {
    std::array<std::array<uint8_t, 8>, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
      for (unsigned bit = 0, k = 0; bit < 8; ++bit)
        if (b >> bit & 1) table[b][k++] = uint8_t(bit);
    return table;
  }();

  uint64_t bits_;
  uint64_t sums_;  // byte i: the set bits of bytes 0 to i
};
