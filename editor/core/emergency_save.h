// Saving the text when the editor must end without a leaving key: the
// terminal went away, the input ended, or the editor was told to end.
#pragma once
#include <string>

struct Editor;

// Writes the whole text with its position line to "NAME.save" beside the
// document (NAME its file name), or to "NAME.save.1", ".2", ... when that
// exists: always a new file, never the document, its backup or anything a
// link points to. Returns what to tell the user: where the text is, or why
// it could not be written; nothing when there were no unsaved changes.
std::string emergency_save(Editor& ed);
