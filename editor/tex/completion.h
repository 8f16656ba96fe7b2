// The completion popup: after text is inserted in insert mode, the
// expressions of the database that continue the word before the cursor are
// listed beside it, labelled F1 to F9; the function key inserts the rest of
// its expression and a blank. Any other key, and every full redraw, takes
// the list away.
#pragma once
#include <string_view>

#include "editor/core/editor.h"

struct Key;

// The word that completion looks up with the cursor in column x: first
// and last column (first > last when there is none). It starts after the
// nearest blank, "\" or "~" and holds at most 12 characters.
struct WordSpan {
  int first = 1, last = 0;
  int length() const { return last - first + 1; }
};
WordSpan completion_word(std::string_view line, int x);

// Up to nine expressions longer than `word` that continue it: the slots of
// its first letter in order, then that letter's group of the overflow list.
// The first character is compared without case, the rest exactly. None
// for a word shorter than 2 or not starting with an ASCII letter.
Candidates completion_candidates(const FormulaTables& t, std::string_view word);
// The same, found from the candidates of the word without its last
// character, as when one more letter is typed: those that still continue
// it, then the scan goes on from where it stopped.
Candidates narrowed_candidates(const FormulaTables& t, std::string_view word, const Candidates& shorter);

// Shows the popup for the word before the cursor, when there is one.
void offer_completion(Editor& ed);
// Writes the rows under the popup again from the line store.
void close_completion(Editor& ed);

// Insert text closes the popup in two halves, so that a popup for the new
// word that stands where the old one stood is not drawn twice: at its
// start the popup is set aside (hint_count 0, nothing drawn), and at its
// end, after offering, the document is written back wherever the popup
// set aside stood and the new one does not.
void set_popup_aside(Editor& ed);
void finish_popup(Editor& ed);
// Inserts the rest of hint k (1 to hint_count) and a blank.
void accept_completion(Editor& ed, int k);

// Called by the main loop for every key while the popup is shown: F1 to
// F9 up to the number of hints take their hint (true: the key is done);
// any other key closes the popup first (a key typed into the text has it
// closed by insert text) and keeps its own meaning.
bool completion_takes_key(Editor& ed, const Key& key);
