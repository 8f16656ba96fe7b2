// Search and replace: one prompt takes a search text, optionally followed
// by a separator and a replacement. The search runs forward from the
// cursor, case-sensitively, to the end of the document. Special characters
// at the front of the search text look for the next line start (1), a line
// end (2) or a blank line (19); an anchor ties the text to the start (16)
// or the end (17) of a line.
#pragma once
#include <string>
#include <string_view>

class LineTable;
struct Editor;

void search_command(Editor& ed);  // Alt+F
void search_again(Editor& ed);    // Alt+C

namespace search_char {
constexpr char kNextLineStart = 1;  // F2
constexpr char kLineEnd = 2;        // F3
constexpr char kSeparator = 3;      // any other extended key
constexpr char kStartAnchor = 16;   // F1 first
constexpr char kEndAnchor = 17;     // F1 after some text
constexpr char kBlankLine = 19;     // F4
}  // namespace search_char

enum class SearchKind { plain, next_line_start, line_end, blank_line, start_anchor, end_anchor };

// A prompt's input taken apart: the search text without its anchor, the
// replacement after the first separator.
struct SearchInput {
  std::string text;
  std::string replacement;
  bool replacing = false;
  char anchor = 0;  // 0, 16 or 17
  SearchKind kind = SearchKind::plain;
  // A separator in front: there is no search text, the prompt asks again.
  bool separator_first = false;
};

// Takes an input apart; `anchor` is the marker the prompt set (0 for
// Alt+C).
SearchInput parse_search_input(std::string_view input, char anchor);

// Where a search finds its match; col 0 when there is none.
struct Match {
  int line = 0;
  int col = 0;
  bool found() const { return col != 0; }
  bool operator==(const Match&) const = default;
};

// Searches lines 1 to line_count from column `col` of `line` for `s`.
// A column past the line's end (up to 81) looks from the next line on.
Match find_match(const LineTable& lines, int line_count, int line, int col, const SearchInput& s);

// Whether a line counts as blank: empty, or one to three blanks.
bool is_blank_line(std::string_view line);
