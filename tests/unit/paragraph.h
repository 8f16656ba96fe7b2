// Text as today's theses are written: a paragraph a line.
#pragma once
#include <string>
#include <string_view>

// A paragraph of `words` words on one line, as today's theses are written.
inline std::string paragraph(int words, std::string_view word = "slovo") {
  std::string text;
  for (int i = 1; i <= words; ++i) text += std::string(word) + std::to_string(i) + (i < words ? " " : "");
  return text;
}
