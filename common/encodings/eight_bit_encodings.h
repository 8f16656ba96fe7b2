// The older 8-bit encodings of Czech and Slovak texts, ISO-8859-2 and
// Windows-1250: a document that declares one is read into the code page and
// written back in it through these tables, byte for byte.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "text_encoding.h"

// The character a byte stands for in `encoding` (Latin2 or Cp1250); 0 for
// a byte that encoding leaves undefined.
char32_t eight_bit_to_unicode(Encoding encoding, uint8_t byte);

// The byte of `encoding` for the character c; -1 when it has none.
int eight_bit_from_unicode(Encoding encoding, char32_t c);

// The 8-bit `text` in UTF-8 (a byte the encoding leaves undefined as
// U+FFFD).
std::string eight_bit_to_utf8(std::string_view text, Encoding encoding);

// Appends the code-page text of the 8-bit `line` to `out`; a character the
// code page lacks becomes its stand-in byte when `stand_ins` holds it. At
// the first character without a place it stops and returns it.
Unplaceable append_codepage_from_eight_bit(std::string& out, std::string_view line, Encoding encoding,
                                           const StandIns* stand_ins = nullptr);

// Appends the code-page `line` in the 8-bit `encoding`, a stand-in byte as
// the character it stands for; a character that encoding lacks (a
// box-drawing sign typed in the editor) becomes "?".
void append_eight_bit(std::string& out, std::string_view line, Encoding encoding, const StandIns* stand_ins = nullptr);
