// The UTF-8 copy of a document in the code page, for the programs of
// today (a spell checker, the user's other editor), and the way back.
#pragma once
#include <optional>
#include <string>
#include <string_view>

struct Utf8Copy {
  std::string text;
  // The document's lines all end with CR LF; the copy has LF line ends,
  // and CR LF comes back on the way back.
  bool crlf = false;
};

Utf8Copy make_utf8_copy(std::string_view kam);

struct CopyBack {
  std::optional<std::string> kam;  // the document again; nothing on a failure
  int bad_line = 0;                // the line of the first character with no place in the code page
};

// The copy in the code page again. A character the code page lacks, or a
// byte sequence that is no UTF-8, fails the whole copy: the caller keeps
// the original as it is.
CopyBack copy_back(std::string_view utf8, bool crlf);

// The document without its position line (kept apart so that a spell
// checker does not see it) and the position line with its line end.
struct PositionSplit {
  std::string body;
  std::string tail;
};
PositionSplit split_position_line(std::string_view kam);
