// A place of the source sent to the session while the editor runs (the
// PDF viewer's inverse search, pisar --goto): the editor goes there at
// once, in another .tex file of the document too, which it switches to
// as it does for TeX's errors.
#pragma once

struct Editor;
class KeyMap;

void go_to_arriving_place(Editor& ed);
void bind_arriving_place_key(KeyMap& m);
