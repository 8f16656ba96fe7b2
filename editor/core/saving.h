// Saving the document with its backup and position line, the autosave and
// the save prompt.
#pragma once
#include <string>

struct Editor;

// Writes the formula file when it changed, then the document (backup file,
// position line). Returns false when a file could not be written: the
// message window has then been shown and the document on disk is as it was.
bool save_document(Editor& ed);
void save_key(Editor& ed);                        // Alt+F9
void save_without_position_line_key(Editor& ed);  // Ctrl+F7
void autosave(Editor& ed);
// Asks "Save file??  y/n "; false when a save the user asked for failed.
bool save_prompt(Editor& ed);
