// The main loop: read a key, translate it through the keyboard layout and
// run the operation the key map binds to it, until a leaving key.
#pragma once

struct Editor;

// Runs passes of the main loop until the editor is to end or to load
// another document.
void run_main_loop(Editor& ed);

// One pass: the out-of-lines warning, the autosave, then one key.
void main_loop_pass(Editor& ed);
