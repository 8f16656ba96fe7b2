// Placing text at the cursor, the part of insert text below the completion
// popup: it applies the typing aids and ties, counts braces, environments
// and the keystroke, places the text in insert or replace mode, wraps the
// line at a word boundary when it grows too long, records the last-edit
// position and repaints. Insert text (editor/tex/insert_text) adds the
// popup around it.
#pragma once
#include <string_view>

struct Editor;

// Places text at the cursor of the current line; an empty text only
// rewrites the line. What does not fit is carried onto as many new lines as
// it needs. The cursor ends after the placed text, on a following line
// when the line was broken behind the cursor. False when a typing aid took
// the text in wholly (a doubled letter became a capital, a blank took a
// tie back): nothing new stands before the cursor then.
bool place_text(Editor& ed, std::string_view text);

// The same for text that must go in as it stands (a replacement): no
// typing aids and no ties, but placed, wrapped and counted the same way.
bool place_verbatim(Editor& ed, std::string_view text);
