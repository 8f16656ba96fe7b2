// The keys that end the editor with a next-action code for the driver.
#pragma once
#include <cstdint>

#include "common/hand_over/hand_over.h"

struct Editor;

// Runs the leave command bound to an extended key (F5, F9, Ctrl+F1, ...):
// sets the next-action code, writes the action file, saves or asks, clears
// the screen and marks the editor as ending. Returns false for a scan code
// that is no leave command. A leave whose files cannot be written stays in
// the editor.
bool leave_command(Editor& ed, uint8_t scan);

// F6 after its block export: the action file with `code` (5, or 15 for a
// formula marked for the export), the save, the cleared window, the end.
// A file that cannot be written keeps the editor going.
void leave_after_export(Editor& ed, next_action::Code code);
