// Adding the word before the cursor, or the line clip, to the expression
// database, so that completion and the expression pages offer it from then
// on. It goes into the first free slot of its letter, or, when they are all
// taken, to the end of its letter's group of the overflow list.
#pragma once
#include <string_view>

#include "editor/core/formula_file.h"

struct Editor;

// The columns of the piece Alt+F4 adds with the cursor in column x: the
// word before it (a blank, "\" or "~" just before the cursor skipped), or
// the clip [clip_from, clip_to] when the cursor stands right after it.
// Only the line's own characters count. first > last when there is none.
struct Piece {
  int first = 1, last = 0;
  int length() const { return last - first + 1; }
};
Piece word_before(std::string_view line, int x);

enum class AddOutcome { BadLength, NotALetter, AlreadyThere, Added, Full };

// The slot a new expression of `letter` goes to, 0 when all are taken.
// Only slots that the formula file keeps are used, and the last of them
// (a document prefix) is left alone.
int free_slot(const FormulaTables& t, char letter);

// Adds `piece` (its first letter lowered) to the tables.
AddOutcome add_to_database(FormulaTables& t, std::string_view piece);

// Alt+F4: adds the piece before the cursor and reports the outcome on the
// status row; the cursor stays where it was.
void add_expression(Editor& ed);
