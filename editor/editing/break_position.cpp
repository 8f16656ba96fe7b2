/*
 * Cuts a long line by scanning its columns from right to left. insert_break runs break_position
 * and then corrects a cut that falls on a backslash, and wrapped_rows repeats that until the rest
 * fits one row.
 */
#include "editor/editing/break_position.h"

namespace {

constexpr int kLastBreak = 79, kFirstBreak = 40;
constexpr int kMostLeadingSpaces = 28;

char column(std::string_view s, int c) { return c >= 1 && c <= int(s.size()) ? s[size_t(c - 1)] : '\0'; }

}  // namespace

namespace line_wrap {

int break_position(std::string_view s) {
  for (int c = kLastBreak; c >= kFirstBreak; --c)
    if (column(s, c) == ' ') return c;
  for (int c = kLastBreak; c >= kFirstBreak; --c) {
    const char ch = column(s, c);
    if (ch == '\0' || std::string_view(" \\_^+}").find(ch) == std::string_view::npos) continue;
    // A "+" in column 60 gives 59; one in column 40 gives 39, the lowest result.
    return ch == '^' || ch == '_' || ch == '+' ? c - 1 : c;
  }
  return kFirstBreak;
}

int backslash_adjustment(std::string_view s, int p) {
  if (column(s, p) != '\\') return p;
  if (column(s, p + 1) == '-' || column(s, p - 1) == '~') {
    for (int c = p - 1; c >= 41; --c)
      if (column(s, c) == ' ') return c;
    return 40;
  }
  const int lowest = p - 10;
  // With backslashes in columns 59 and 60, a cut at 60 moves to 58.
  int q = p - 1;
  while (q > lowest && column(s, q) == '\\') --q;
  return q;
}

int insert_break(std::string_view work) {
  int p = break_position(work);
  if (p < 41) p = 79;
  return backslash_adjustment(work, p);
}

std::vector<std::string> wrapped_rows(std::string text) {
  std::vector<std::string> rows;
  // A cut is never below 31 (41 less 10), so each pass shortens the text and the loop ends.
  while (text.size() > size_t(kLastBreak)) {
    const int p = insert_break(text);
    rows.push_back(text.substr(0, size_t(p)));
    text.erase(0, size_t(p));
  }
  rows.push_back(std::move(text));
  return rows;
}

}  // namespace line_wrap

int leading_spaces(std::string_view line) {
  int n = 0;
  while (n < int(line.size()) && n < kMostLeadingSpaces && line[size_t(n)] == ' ') ++n;
  return n;
}
