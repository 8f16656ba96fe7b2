// The file dialogs: switching to another document from the pick list
// (Alt+N) or the name list (Ctrl+N), and inserting a file after the
// current line (Shift+F7); with the keys they and the log viewer and the
// block export are bound to.
#pragma once

struct Editor;
struct KeyMap;

void pick_list_key(Editor& ed);    // Alt+N
void name_list_key(Editor& ed);    // Ctrl+N
void insert_file_key(Editor& ed);  // Shift+F7

void bind_file_keys(KeyMap& m);
