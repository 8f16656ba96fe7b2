// The punctuation keys ".", ":", "?", ",", "!", ")" and "]": a blank typed
// before the mark moves behind it, and the marks that end a clause bring
// their own blank.
#pragma once

struct Editor;

void punctuation_key(Editor& ed, char key);

// Removes the blank before the cursor, if there is one, and moves the
// cursor onto its column; false when the cursor follows no blank. A cursor
// past the end of the line is first brought to the column after it.
bool take_back_blank(Editor& ed);
