/*
 * Reads magic comments by consuming each early line word by word, and strips ordinary comments in
 * a single pass over the characters.
 */
#include "common/tex/magic_comments.h"

#include "common/base/ascii.h"

#include <algorithm>

namespace {

constexpr int kMagicCommentLines = 20;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Takes `word` (lower case; any case in s) from the front of s, after blanks.
bool take_word(std::string_view& s, std::string_view word) {
  s = trimmed(s);
  // An s shorter than the word gives a shorter substr, which cannot match; s then stays trimmed
  // but otherwise whole.
  if (!ascii::equal_ignoring_case(s.substr(0, word.size()), word)) return false;
  s.remove_prefix(word.size());
  return true;
}

}  // namespace

std::optional<std::string> magic_comment(std::string_view document, std::string_view key) {
  size_t at = 0;
  for (int n = 0; n < kMagicCommentLines && at < document.size(); ++n) {
    // A line ends with LF, CR LF or a lone CR, as documents have them.
    const size_t end = std::min(document.find_first_of("\r\n", at), document.size());
    std::string_view line = document.substr(at, end - at);
    // In "a\r\nb" end is 1 and at becomes 3. On a last line without a line end, at passes the size
    // and the loop stops.
    at = end + (document.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    if (take_word(line, "%") && take_word(line, "!tex") && take_word(line, key) && take_word(line, "=")) {
      line = trimmed(line);
      // A key with an empty value does not end the search; a later line may still supply one.
      if (!line.empty()) return std::string(line);
    }
  }
  return std::nullopt;
}

std::string without_comments(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool comment = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Tested before the skip, so the line end closing a comment is kept and lines stay separate.
    if (c == '\n' || c == '\r') comment = false;
    if (comment) continue;
    // Copying the pair whole keeps "\%" as text, while in "\\%" the two backslashes pair up and
    // the "%" starts a comment.
    if (c == '\\' && i + 1 < text.size()) {
      out += c;
      out += text[++i];
      continue;
    }
    if (c == '%') {
      comment = true;
      continue;
    }
    out += c;
  }
  return out;
}
