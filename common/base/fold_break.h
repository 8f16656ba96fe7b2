// Where a line of 80 characters or more is broken so that each piece
// fits a screen row: the rule that zalom folds files by and that the
// editor holds a long line of a today's document by, as a run of rows.
#pragma once
#include <cstddef>
#include <string_view>

// The buffer reaches this many characters before it is broken.
constexpr size_t kFoldWidth = 80;

// Where a full buffer of kFoldWidth characters is broken: the 1-based
// position of the last blank among positions 79 down to 41, else 79. The
// characters up to and including that position form the output line. A
// blank inside \verb|...| is no place to break (the command must stay on
// one line): without another blank the line is broken right before a
// \verb that does not end by position 79.
size_t break_position(std::string_view full_buffer);

// Whether a TeX comment begins in `piece`: a "%" that no backslash
// escapes, outside \verb|...|. The line that continues it then begins
// with "%" too.
bool opens_comment(std::string_view piece);
