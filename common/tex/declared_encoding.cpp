/*
 * Finds the 8-bit encoding a text or its root document declares, answering with the code page
 * whenever there is no usable declaration.
 */
#include "common/tex/declared_encoding.h"

#include <algorithm>
#include <vector>

#include "common/files/text_file.h"
#include "common/tex/root_document.h"

Encoding declared_eight_bit_encoding(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t at = 0; at < text.size() && lines.size() < size_t(kDeclarationLines);) {
    const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  // The callback is asked for lines counted from 1, while the vector counts from 0.
  const Encoding declared = first_declared_encoding(int(lines.size()), [&](int i) { return lines[size_t(i - 1)]; });
  return declared == Encoding::Latin2 || declared == Encoding::Cp1250 ? declared : Encoding::CodePage;
}

Encoding root_eight_bit_encoding(const std::string& file) {
  const std::string root = root_document(file);
  // root_document returns its argument when it finds no other root, so equality means there is
  // nothing further to read.
  if (root == file) return Encoding::CodePage;
  const auto text = read_whole_file(root);
  return text ? declared_eight_bit_encoding(*text) : Encoding::CodePage;
}
