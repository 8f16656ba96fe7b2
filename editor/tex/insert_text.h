// Insert text: the one operation through which typed text and the text that
// commands put in at the cursor enter the document. It places the text
// (editor/editing/place_text: the typing aids and ties, the counters, insert
// or replace, the word wrap, the last-edit position) and offers the
// completion popup for the word it leaves before the cursor.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct Editor;

// Inserts text at the cursor of the current line; an empty text only
// rewrites the line. What does not fit is carried onto as many new lines as
// it needs. The cursor ends after the inserted text, on a following line
// when the line was broken behind the cursor.
void insert_text(Editor& ed, std::string_view text);

// Insert text for text that must go in as it stands (a replacement): no
// typing aids and no ties, but placed, wrapped and counted the same way.
void insert_verbatim(Editor& ed, std::string_view text);

// A printable key (32-254, already translated by kb1/kb2) typed in the
// active layout: layout 1 types the key's text from the formula file,
// layout 3 the Cyrillic commands of "-", "=", "[" and the digits; every
// other key types itself.
void type_key(Editor& ed, uint8_t code);

// The text a printable key types in the active layout.
std::string layout_text(const Editor& ed, uint8_t code);
