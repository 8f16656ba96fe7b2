// Saving the text when the editor must end without a leaving key: the
// terminal went away, the input ended, or the editor was told to end.
#pragma once
#include <string>

struct Editor;

// Writes the whole text with its position line to "NAME.save" beside the
// document (NAME its file name), or to "NAME.save.1", ".2", ... when that
// exists: always a new file, never the document, its backup or anything a
// link points to; a changed formula file goes beside the formula file the
// same way (or, when its directory takes no file, beside the document).
// Returns what to tell the user, a line per file: where it is, or that it
// could not be written; nothing when nothing was unsaved.
std::string emergency_save(Editor& ed);
