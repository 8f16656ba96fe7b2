// Math mode and F8: math is on while bg_colour equals math_bg; the text is
// then drawn on that background and the keyboard may switch to the math
// layout. F8 opens inline math, turns it into display math when pressed at
// once again, and closes it.
#pragma once

struct Editor;

// math_state while the cursor is in a display formula that F8 or a math
// environment pair opened.
constexpr int kDisplayMath = 5;

// Switches math mode on as F8 does, without typing a "$": the layout the
// text was typed in is kept for the way back, the math layout (unless it
// is 9) and the math background are set, and the screen repainted.
void enter_math_mode(Editor& ed);

// F8.
void math_key(Editor& ed);
