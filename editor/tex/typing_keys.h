// The keys that type: every printable key in the active layout, the
// punctuation and prefix keys, the digit keys Alt+0 to Alt+9, and the
// word-wrapping keys Ctrl+C, Ctrl+Y and Ctrl+Z.
#pragma once

class KeyMap;

void bind_typing_keys(KeyMap& m);
