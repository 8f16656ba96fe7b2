/*
 * Turns a document's bytes into UTF-8 text and turns edited text back. make_utf8_copy notes the
 * line ends and the encoding it found, and copy_back relies on both, so it needs the very Utf8Copy
 * the text came from. split_position_line works on the unconverted bytes.
 */
#include "pisar/utf8_copy.h"

#include <algorithm>
#include <vector>

#include "common/encodings/codepage.h"
#include "common/encodings/eight_bit_encodings.h"
#include "common/hand_over/position_line.h"
#include "common/tex/declared_encoding.h"

namespace {

// One lone CR or LF makes this false, and so does a text with no line end. Mixed line ends thus
// reach the copy unchanged.
bool all_lines_end_with_crlf(std::string_view text) {
  bool any = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 >= text.size() || text[i + 1] != '\n') return false;
      any = true;
      ++i;
    } else if (text[i] == '\n') {
      return false;
    }
  }
  return any;
}

}  // namespace

Utf8Copy make_utf8_copy(std::string_view document, Encoding root_encoding) {
  Utf8Copy copy;
  copy.crlf = all_lines_end_with_crlf(document);
  const TextFormat format = scan_format(document);
  copy.encoding = format.encoding;
  // With CR LF line ends every CR is followed by LF: dropping the CRs
  // leaves LF line ends.
  std::string lf;
  if (copy.crlf) {
    lf.reserve(document.size());
    for (char c : document)
      if (c != '\r') lf += c;
    // document now views lf, so lf has to live outside this block.
    document = lf;
  }
  if (copy.encoding == Encoding::CodePage) copy.encoding = declared_eight_bit_encoding(document);
  // A declaration in the text wins; the root's encoding counts only where there is none and the
  // text is not plain ASCII.
  if (copy.encoding == Encoding::CodePage && !format.ascii) copy.encoding = root_encoding;
  switch (copy.encoding) {
    case Encoding::Utf8: copy.text = std::string(document); break;
    case Encoding::CodePage: copy.text = codepage::kam_to_utf8(document); break;
    case Encoding::Latin2:
    case Encoding::Cp1250: copy.text = eight_bit_to_utf8(document, copy.encoding); break;
  }
  return copy;
}

CopyBack copy_back(std::string_view utf8, const Utf8Copy& made) {
  const bool to_utf8 = made.encoding == Encoding::Utf8;
  std::string out;
  out.reserve(utf8.size());
  int line = 1;
  // A UTF-8 document may begin with the byte order mark, which the editor
  // knows.
  size_t pos = to_utf8 && utf8.substr(0, kUtf8Bom.size()) == kUtf8Bom ? kUtf8Bom.size() : 0;
  out += utf8.substr(0, pos);
  while (pos < utf8.size()) {
    char32_t c = 0;
    const size_t len = codepage::decode_utf8(utf8, pos, c);
    // A UTF-8 document keeps every character: the editor holds one the
    // code page lacks by a stand-in.
    const int byte = len == 0 || c == 0xFFFD               ? -1
                     : to_utf8                             ? 0
                     : made.encoding == Encoding::CodePage ? codepage::from_unicode(c)
                                                           : eight_bit_from_unicode(made.encoding, c);
    // A length of 0 has to leave here, since pos would not move on below.
    if (byte < 0) return {std::nullopt, line};
    if (c == '\n') {
      // A CR already written by the editor is not doubled.
      if (made.crlf && (out.empty() || out.back() != '\r')) out += '\r';
      ++line;
    }
    if (to_utf8)
      out += utf8.substr(pos, len);
    else
      out += char(byte);
    pos += len;
  }
  return {std::move(out), 0};
}

// With P as a position line, "ab LF P CR LF" gives end 4 and start 3: the tail is "P CR LF", the
// body "ab LF".
PositionSplit split_position_line(std::string_view kam) {
  size_t end = kam.size();
  if (end > 0 && kam[end - 1] == '\n') --end;
  if (end > 0 && kam[end - 1] == '\r') --end;
  const size_t before = kam.find_last_of("\r\n", end == 0 ? 0 : end - 1);
  // For a lone LF, end is 0 and the search finds that LF itself; start would be 1, past end.
  const size_t start = before == std::string_view::npos || end == 0 ? 0 : before + 1;
  if (!is_position_line(kam.substr(start, end - start))) return {std::string(kam), ""};
  return {std::string(kam.substr(0, start)), std::string(kam.substr(start))};
}
