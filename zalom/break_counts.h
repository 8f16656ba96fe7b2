// The break counts the tool shows while it folds: 1, 2, 3, ... one below
// the other in the active window.
#pragma once
#include "common/terminal/screen.h"

// Writes the counts 1 to `breaks` a row each into the active window,
// which is freshly cleared with the cursor at its top. Of a long run only
// the last window-height of counts is written: the earlier ones would
// have scrolled out of the window anyway, so the window ends exactly as
// if every count had been written.
void write_break_counts(Screen& screen, long breaks);
