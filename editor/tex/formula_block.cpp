#include "editor/tex/formula_block.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "editor/core/editor.h"

namespace {

constexpr int kFirstLine = 3;        // the walks upwards stop here
constexpr int kScanLines = 300;      // how far below the cursor a block may end
constexpr int kParagraphLines = 30;  // how far up the paragraph fallback looks

struct Scan {
  const LineTable& lines;
  int cur_line;
  std::string_view at(int i) const { return lines[i].view(); }
};

// A "$$ ... $$" display ending on line j: the nearest line at or above j
// that begins with "$$" opens it, and it must not lie below the cursor.
std::optional<LineRange> display_ending_at(const Scan& s, int j) {
  const std::string_view line = s.at(j);
  if (line.size() <= 3 || !line.ends_with("$$")) return std::nullopt;
  for (int i = j; i >= kFirstLine; --i) {
    if (!s.at(i).starts_with("$$")) continue;
    if (i <= s.cur_line) return LineRange{i, j};
    return std::nullopt;
  }
  return std::nullopt;
}

// A brace group closed by the "}" that ends line j: walking back from it,
// the line where the braces balance opens it. A group of three lines or
// fewer, or one that opens below the cursor, does not count.
std::optional<LineRange> group_ending_at(const Scan& s, int j) {
  const std::string_view line = s.at(j);
  if (!line.ends_with("}") || line.ends_with("\\}")) return std::nullopt;
  int depth = 0;
  for (int i = j; i >= kFirstLine; --i) {
    const std::string_view text = s.at(i);
    for (size_t k = text.size(); k-- > 0;) {
      if (text[k] == '}') ++depth;
      if (text[k] == '{') --depth;
      if (depth != 0) continue;
      if (i <= s.cur_line && j - i > 2) return LineRange{i, j};
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// An environment whose "\end{" begins line j: the "\begin{" line that
// balances the "\end{" lines from j upwards opens it.
std::optional<LineRange> environment_ending_at(const Scan& s, int j) {
  if (!s.at(j).starts_with("\\end{")) return std::nullopt;
  int depth = 0;
  for (int i = j; i >= kFirstLine; --i) {
    const std::string_view text = s.at(i);
    if (text.starts_with("\\end{")) ++depth;
    if (!text.starts_with("\\begin{")) continue;
    if (--depth == 0) {
      if (i <= s.cur_line) return LineRange{i, j};
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// The paragraph up to the cursor: from the nearest empty line above, or
// from the line after the nearest "\end{" line, to the cursor.
LineRange paragraph_at(const Scan& s) {
  LineRange block{s.cur_line, s.cur_line};
  for (int i = s.cur_line; i >= s.cur_line - kParagraphLines && i > kFirstLine; --i) {
    if (s.at(i).empty()) {
      block.start = i;
      break;
    }
    if (s.at(i).starts_with("\\end{")) {
      // An "\end{" line at the cursor ends the paragraph above it, so the
      // block is the cursor's line alone.
      block.start = std::min(i + 1, s.cur_line);
      break;
    }
  }
  return block;
}

}  // namespace

LineRange find_formula_block(const LineTable& lines, int line_count, int cur_line) {
  const Scan s{lines, cur_line};
  if (cur_line < 4) return {};
  // The last line (the document's end) never closes a formula.
  for (int j = cur_line; j < line_count; ++j) {
    for (auto find : {display_ending_at, group_ending_at, environment_ending_at})
      if (const std::optional<LineRange> block = find(s, j)) return *block;
    if (j == cur_line + kScanLines) return paragraph_at(s);
  }
  return {};
}

void find_formula_block(Editor& ed) {
  const LineRange block = find_formula_block(ed.doc.line_table, ed.doc.line_count, ed.view.cur_line);
  ed.block.block_start = block.start;
  ed.block.block_end = block.end;
}
