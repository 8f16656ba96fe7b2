// The typing aids: what a typed text becomes, given the line before the
// cursor. A doubled letter at the start of a word becomes a capital, digits
// typed on the national digit row become digits inside numbers, initials,
// abbreviations and one-letter prepositions get a tie instead of a blank.
// Pure: the caller places the result and shows it.
#pragma once
#include <string>
#include <string_view>

struct FormulaTables;

struct TypingSettings {
  bool aids_on = true;     // the doubled-letter switch is "dc"
  bool ties_on = true;     // the tie option is "y"
  bool math_mode = false;  // no ties in math
  bool tex_file = true;    // ties only in a .tex document
};

// One insertion as the aids see it; they may change all three.
struct Typing {
  std::string line;  // the current line
  int x = 1;         // the cursor column, at most the line's length + 1
  std::string text;  // what is to be inserted at x
  // The aids have finished the key themselves (a doubled capital, a tie
  // taken back): nothing is inserted and the key is not counted.
  bool done = false;
};

// Applies the aids (when on) and then the tie rules to `t`.
void apply_typing_aids(Typing& t, const TypingSettings& settings, const FormulaTables& tables);

// The kb1 table's character for a key, '\0' when the table has none.
char kb1_char(const FormulaTables& tables, char key);
