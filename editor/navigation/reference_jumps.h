// From a \ref to its \label and from a \cite to its entry of the .bib
// file (F12), in another file of the document too, which the editor then
// switches to as it does for TeX's errors; and back again (Shift+F12),
// one place a key, to where each jump left.
#pragma once

struct Editor;
class KeyMap;

void jump_to_reference_key(Editor& ed);  // F12
void jump_back_key(Editor& ed);          // Shift+F12
void bind_reference_jump_keys(KeyMap& m);
