// The UTF-8 copy of a document, for the programs of today (a spell
// checker, the user's other editor), and the way back. A document in the
// code page is converted; a UTF-8 one is copied as it is.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "common/encodings/text_encoding.h"

struct Utf8Copy {
  std::string text;
  // The document's lines all end with CR LF; the copy has LF line ends,
  // and CR LF comes back on the way back.
  bool crlf = false;
  Encoding encoding = Encoding::CodePage;  // the document's own
};

// `root_encoding`: the 8-bit encoding of a chapter whose bytes declare
// none, as its root document declares it.
Utf8Copy make_utf8_copy(std::string_view document, Encoding root_encoding = Encoding::CodePage);

struct CopyBack {
  std::optional<std::string> document;  // the document again; nothing on a failure
  int bad_line = 0;                     // the line of the first character with no place in the code page
};

// The edited copy in the document's own encoding and line ends again. A
// character the code page lacks (which the editor could not hold, in a
// UTF-8 document either), or a byte sequence that is no UTF-8, fails the
// whole copy: the caller keeps the original as it is.
CopyBack copy_back(std::string_view utf8, const Utf8Copy& made);

// The document without its position line (kept apart so that a spell
// checker does not see it) and the position line with its line end.
struct PositionSplit {
  std::string body;
  std::string tail;
};
PositionSplit split_position_line(std::string_view kam);
