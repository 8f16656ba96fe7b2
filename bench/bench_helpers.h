// What the benchmarks share: the same sample text on every run, and the
// timing of rounds that alternate a command with its baseline.
#pragma once
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

// Text of words of 2 to 9 letters with now and then a period or a formula,
// the same on every run.
inline std::string sample_text(size_t length) {
  std::string text;
  unsigned seed = 12345;
  while (text.size() < length) {
    seed = seed * 1103515245 + 12345;
    const unsigned r = (seed >> 16) & 0x7fff;
    const int letters = 2 + int(r % 8);
    for (int i = 0; i < letters; ++i) text += char('a' + (r >> (i % 4)) % 26);
    if (r % 13 == 0)
      text += ". ";
    else if (r % 17 == 0)
      text += " $x^{2}+1$ ";
    else
      text += ' ';
  }
  return text;
}

// The seconds that f takes.
template <class F>
double seconds(F f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace bench
