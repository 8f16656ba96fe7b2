// Where a line that grew too long is cut: the pure rules of the automatic
// wrap. Columns are 1-based; a column past the end of the text holds no
// character.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The rules live in their own namespace: the line folder has a break
// position of its own.
namespace line_wrap {

// The column, 39 to 79, after which the work string s is cut: the rightmost
// blank in columns 79 to 40; failing that the rightmost of blank, "\", "_",
// "^", "+", "}" there (one column earlier for "^", "_" and "+", so that the
// operator starts the next line); 40 when there is none.
int break_position(std::string_view s);

// Moves a cut p that falls on a backslash so that the command, with any
// backslashes right before it, starts the next line: to the nearest blank
// in columns p-1 to 41 (else 40) after "~" or before "-" (the
// discretionary hyphen), otherwise one column left and over a run of
// backslashes, but not below p - 10.
int backslash_adjustment(std::string_view s, int p);

// The cut of a line broken in insert mode: the break position, or 79 when
// there is no place for it from column 41 on, moved off a backslash.
int insert_break(std::string_view work);

// A text broken by insert_break again and again into rows of at most 79
// characters; no character is added or dropped.
std::vector<std::string> wrapped_rows(std::string text);

}  // namespace line_wrap

// The blanks at the start of a line, counted up to 28.
int leading_spaces(std::string_view line);
