// The keys of math mode, the Ctrl-letter words, the letter-case and
// accent commands and the feature toggles window.
#pragma once

class KeyMap;

void bind_tex_keys(KeyMap& m);
