// The keys that type: every printable key in the active layout, the
// punctuation and prefix keys, the digit keys Alt+0 to Alt+9, and the
// word-wrapping keys Ctrl+C, Ctrl+Y and Ctrl+Z, and the keys that type
// deleted text back, Ctrl+U and Alt+S.
#pragma once

class KeyMap;
struct Editor;

void restore_char(Editor& ed);  // Ctrl+U
void restore_word(Editor& ed);  // Alt+S

void bind_typing_keys(KeyMap& m);
