// The Kamenický code page: every byte to its character and back.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace codepage {

// The character a PC text screen shows for the byte (0 shows as a blank,
// 1-31 and 127 as their glyphs).
char32_t glyph(uint8_t byte);

// The character the byte stands for in a text file: 0-127 are ASCII and
// control codes, 128-255 the national letters, box drawing and signs.
char32_t to_unicode(uint8_t byte);

// The byte 128-255 that stands for a non-ASCII character, ASCII characters
// as themselves; -1 for a character the code page lacks.
int from_unicode(char32_t c);

void append_utf8(std::string& out, char32_t c);

// Text conversions used by tests and the scripted key source. Characters
// the code page lacks are dropped; malformed UTF-8 bytes are dropped.
std::string utf8_to_kam(std::string_view utf8);
std::string kam_to_utf8(std::string_view kam);

// Decodes one UTF-8 sequence at s[pos]; returns its length (0 when
// incomplete, so that a reader can wait for more) and stores the
// character, or U+FFFD for a malformed sequence of that length.
size_t decode_utf8(std::string_view s, size_t pos, char32_t& c);

}  // namespace codepage
