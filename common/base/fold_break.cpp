#include "common/base/fold_break.h"

#include <array>

#include "common/base/ascii.h"

namespace {

constexpr std::string_view kVerb = "\\verb";

// Whether the character at `at` follows an odd run of backslashes.
bool escaped(std::string_view text, size_t at) {
  size_t backslashes = 0;
  while (at > backslashes && text[at - backslashes - 1] == '\\') ++backslashes;
  return backslashes % 2 == 1;
}

// Walks `text` as TeX reads it for folding: calls on_verb(start, end) for
// each \verb|...| (end past the closing delimiter, or text.size() when it
// does not close there), and returns where a comment begins (npos: none).
template <class OnVerb>
size_t scan_tex(std::string_view text, OnVerb&& on_verb) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && !escaped(text, i)) return i;
    if (text[i] != '\\' || escaped(text, i) || text.substr(i, kVerb.size()) != kVerb) continue;
    size_t d = i + kVerb.size();
    if (d < text.size() && text[d] == '*') ++d;
    // \verbatim and the like are other commands.
    if (d < text.size() && ascii::is_letter(text[d])) continue;
    const size_t close = d + 1 < text.size() ? text.find(text[d], d + 1) : std::string_view::npos;
    const size_t end = close == std::string_view::npos ? text.size() : close + 1;
    on_verb(i, end);
    i = end - 1;
  }
  return std::string_view::npos;
}

}  // namespace

size_t break_position(std::string_view full_buffer) {
  // 0-based indexes 40..78 are the positions 41..79.
  if (full_buffer.find(kVerb) == std::string_view::npos) {
    const size_t blank = full_buffer.substr(0, 79).rfind(' ');
    return blank != std::string_view::npos && blank >= 40 ? blank + 1 : 79;
  }
  std::array<bool, kFoldWidth> in_verb{};
  size_t open_verb = 0;  // where a \verb starts that runs past position 79
  scan_tex(full_buffer, [&](size_t start, size_t end) {
    for (size_t i = start; i < end && i < kFoldWidth; ++i) in_verb[i] = true;
    if (end > 79 && open_verb == 0) open_verb = start;
  });
  for (size_t i = 79; i-- > 40;)
    if (full_buffer[i] == ' ' && !in_verb[i]) return i + 1;
  return open_verb > 0 ? open_verb : 79;
}

bool opens_comment(std::string_view piece) {
  if (piece.find('%') == std::string_view::npos) return false;
  return scan_tex(piece, [](size_t, size_t) {}) != std::string_view::npos;
}
