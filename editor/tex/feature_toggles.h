// The feature toggles window (Shift+F10): the two balance counters, the
// pairing switch, the bracket kind, the character-code switch, the tie
// option and the column count, shown and changed with single keys until
// Esc. The values stay in the editor state; the window keeps nothing.
#pragma once
#include <cstdint>

struct Editor;

// What a key typed in the window does to the settings; false for a key
// that changes nothing.
bool apply_toggle_key(Editor& ed, uint8_t key);

// Shift+F10: the window until Esc, then the editor window, the text
// colours, the text and the status row again.
void feature_toggles(Editor& ed);
