// The file dialogs: switching to another document from the pick list
// (Alt+N) or the name list (Ctrl+N), and inserting a file after the
// current line (Shift+F7); with the keys they and the log viewer and the
// block export are bound to.
#pragma once

struct Editor;
class KeyMap;

// Switching to another document: prepare_switch closes the log and offers
// a changed document for saving (`dropped`: its changes were dropped at the
// prompt; false: the save failed and there is no switch); cancel_switch
// gives the screen back when the switch is called off; switch_document
// loads the document that doc_name now names, through the main loop.
bool prepare_switch(Editor& ed, bool& dropped);
void cancel_switch(Editor& ed, bool dropped);
void switch_document(Editor& ed);

void pick_list_key(Editor& ed);    // Alt+N
void name_list_key(Editor& ed);    // Ctrl+N
void insert_file_key(Editor& ed);  // Shift+F7

void bind_file_keys(KeyMap& m);
