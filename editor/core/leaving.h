// The keys that end the editor with a next-action code for the driver.
#pragma once
#include <cstdint>

struct Editor;

// Runs the leave command bound to an extended key (F5, F9, Ctrl+F1, ...):
// sets the next-action code, writes the action file, saves or asks, clears
// the screen and marks the editor as ending. Returns false for a scan code
// that is no leave command. A leave whose files cannot be written stays in
// the editor.
bool leave_command(Editor& ed, uint8_t scan);
