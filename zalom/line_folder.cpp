#include "line_folder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The first byte below 32 in [p, end), or end. Eight bytes at a time: a
// word holds a byte below 32 exactly when subtracting 32 from every byte
// borrows into a byte whose top bit was clear.
const char* find_control(const char* p, const char* end) {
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

}  // namespace

size_t break_position(std::string_view full_buffer) {
  // 0-based indexes 40..78 are the positions 41..79.
  const size_t blank = full_buffer.substr(0, 79).rfind(' ');
  return blank != std::string_view::npos && blank >= 40 ? blank + 1 : 79;
}

void LineFolder::feed(std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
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
    } else {
      if (c == '\n' && !after_cr_) end_line();
      after_cr_ = false;
    }
  }
}

void LineFolder::finish() {
  if (len_ > 0) end_line();
  after_cr_ = false;
}

void LineFolder::append(const char* text, size_t n) {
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
  sink_.folded(++breaks_);
  sink_.line({buf_.data(), p});
  std::memmove(buf_.data(), buf_.data() + p, kFoldWidth - p);
  len_ = kFoldWidth - p;
}

void LineFolder::end_line() {
  sink_.line({buf_.data(), len_});
  len_ = 0;
}
