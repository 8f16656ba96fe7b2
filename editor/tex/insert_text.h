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

// Inserts text at the cursor as place_text places it, then offers the
// popup; insert_verbatim places it as place_verbatim does (a replacement:
// no typing aids, no ties).
void insert_text(Editor& ed, std::string_view text);
void insert_verbatim(Editor& ed, std::string_view text);

// A printable key (32-254, already translated by kb1/kb2) typed in the
// active layout: layout 1 types the key's text from the formula file,
// layout 3 the Cyrillic commands of "-", "=", "[" and the digits; every
// other key types itself.
void type_key(Editor& ed, uint8_t code);

// The text a printable key types in the active layout.
std::string layout_text(const Editor& ed, uint8_t code);
