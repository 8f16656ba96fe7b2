// A length-prefixed byte string of at most N characters, the shape of every
// fixed-width text the editor keeps: a document line (80), a listing entry
// (25), an expression slot (18). Assigning longer text keeps its first N
// characters.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

template <size_t N>
struct ShortString {
  static_assert(N <= 255, "the length must fit its byte");
  static constexpr size_t kCapacity = N;

  uint8_t len = 0;
  char text[N] = {};

  ShortString() = default;
  ShortString(std::string_view s) { assign(s); }  // NOLINT: plain text converts
  ShortString& operator=(std::string_view s) {
    assign(s);
    return *this;
  }

  void assign(std::string_view s) {
    len = uint8_t(s.size() < N ? s.size() : N);
    copy_text(s.data());
  }
  void clear() { len = 0; }

  size_t size() const { return len; }
  bool empty() const { return len == 0; }
  std::string_view view() const { return {text, len}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT

  // Character k, 1-based as columns are; 0 outside the text.
  char at(int k) const { return k >= 1 && k <= len ? text[k - 1] : '\0'; }

  bool operator==(std::string_view s) const { return view() == s; }
  template <size_t M>
  bool operator==(const ShortString<M>& o) const {
    return view() == o.view();
  }

 private:
// GCC 12 takes a long temporary std::string for one held in its small
// buffer and warns about the copy out of it; the length is checked above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
  void copy_text(const char* from) { std::copy_n(from, len, text); }
#pragma GCC diagnostic pop
};
