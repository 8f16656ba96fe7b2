/*
 * Finds the word or clip that ends at the cursor, stores it in the expression tables and shows the
 * outcome. add_expression picks the piece and highlights it, and add_to_database checks it and
 * tries the letter's slots before its overflow group. A successful addition raises
 * expression_changes and marks the formula data dirty.
 */
#include "editor/formulas/add_expression.h"

#include <algorithm>
#include <string>

#include "editor/core/display.h"
#include "editor/core/editor.h"

namespace {

// kShortest also decides when a slot is free: a text under three characters counts as empty.
constexpr size_t kShortest = 3, kLongest = 18;
constexpr int kOverflowFull = kOverflowEntries - 1;  // the list takes no more after 2899 entries
// The last slot the file keeps carries the prefix of a document's body.
constexpr int kDocumentPrefixSlot = kExpressionSlotsInFile;

bool is_delimiter(char c) { return c == ' ' || c == '\\' || c == '~'; }

std::string_view message(AddOutcome outcome) {
  switch (outcome) {
    case AddOutcome::BadLength: return "kratky/dlhy vyraz (3-18)  ";
    case AddOutcome::NotALetter: return "prvy znak je mimo   ";
    case AddOutcome::AlreadyThere: return "retazec uz tam je    ";
    case AddOutcome::Added: return "pridane do databazy  ";
    case AddOutcome::Full: return " plna  databaza    ";
  }
  return "";
}

bool in_overflow_group(const FormulaTables& t, char letter, std::string_view expression) {
  for (int i = overflow_group_begin(t, letter); i < overflow_group_end(t, letter); ++i)
    if (t.overflow[size_t(i)] == expression) return true;
  return false;
}

// Puts the expression at the end of its letter's group; the groups after
// it move up by one.
void append_to_overflow_group(FormulaTables& t, char letter, std::string_view expression) {
  const int g = overflow_group_end(t, letter);
  // Copying runs from the top down, so no entry is overwritten before it has moved.
  for (int i = t.overflow_count; i >= g; --i) t.overflow[size_t(i + 1)] = t.overflow[size_t(i)];
  t.overflow[size_t(g)] = expression;
  // The group's own start stays and the later ones rise: for 'c' these are entries 3 to 26, for
  // 'z' only 26.
  for (int x = letter - 'a' + 1; x <= 26; ++x) ++t.overflow_start[size_t(x)];
  ++t.overflow_count;
}

}  // namespace

Piece word_before(std::string_view line, int x) {
  auto at = [&](int col) { return line[size_t(col - 1)]; };
  int e = std::min(x - 1, int(line.size()));
  // Only one delimiter is skipped. In "see \alpha " with x = 12, e drops from 11 to 10 and the
  // result is 6 to 10, "alpha". After two blanks the piece is empty.
  if (e >= 1 && is_delimiter(at(e))) --e;
  if (e < 1) return {};
  int s = e;
  while (s > 1 && !is_delimiter(at(s))) --s;
  // The loop also stops at column 1, where the character may belong to the word, hence the second
  // test.
  if (is_delimiter(at(s))) ++s;
  return {s, e};
}

int free_slot(const FormulaTables& t, char letter) {
  const int first = first_slot_of(letter);
  // The range stops before the prefix slot even when the letter's slots reach further; if nothing
  // is left of it, the result is 0.
  const int last = std::min(first + kSlotsPerLetter, kDocumentPrefixSlot) - 1;
  for (int slot = first; slot <= last; ++slot)
    if (t.expressions[size_t(slot)].size() < kShortest) return slot;
  return 0;
}

AddOutcome add_to_database(FormulaTables& t, std::string_view piece) {
  if (piece.size() < kShortest || piece.size() > kLongest) return AddOutcome::BadLength;
  std::string expression(piece);
  // Lowered before the comparisons, so "Alpha" and "alpha" are one entry; the other letters keep
  // their case.
  if (expression[0] >= 'A' && expression[0] <= 'Z') expression[0] = char(expression[0] + 32);
  const char c = expression[0];
  if (c < 'a' || c > 'z') return AddOutcome::NotALetter;
  const int first = first_slot_of(c);
  for (int slot = first; slot < first + kSlotsPerLetter; ++slot)
    if (t.expressions[size_t(slot)] == expression) return AddOutcome::AlreadyThere;
  if (const int slot = free_slot(t, c)) {
    t.expressions[size_t(slot)] = expression;
    ++t.expression_changes;
    return AddOutcome::Added;
  }
  // Looked up before the test for a full list, so a known expression is still reported as such.
  if (in_overflow_group(t, c, expression)) return AddOutcome::AlreadyThere;
  if (t.overflow_count >= kOverflowFull) return AddOutcome::Full;
  append_to_overflow_group(t, c, expression);
  ++t.expression_changes;
  return AddOutcome::Added;
}

void add_expression(Editor& ed) {
  Screen& s = ed.screen;
  const int x = cursor_column(ed), y = s.where_y();
  const std::string_view line = current_line(ed).view();
  Piece piece = word_before(line, x);
  // A clip ending right before the cursor takes precedence over the word and is trimmed to the
  // line.
  if (ed.clip.clip_line == ed.view.cur_line && x - 1 == ed.clip.clip_to)
    piece = {std::max(ed.clip.clip_from, 1), std::min(ed.clip.clip_to, int(line.size()))};
  // An empty piece skips substr, which throws for a start past the end, and is then refused as
  // BadLength.
  const std::string_view text =
      piece.length() > 0 ? line.substr(size_t(piece.first - 1), size_t(piece.length())) : std::string_view();

  set_highlight_colours(ed);
  s.goto_xy(piece.first, y);
  s.write(text);
  const AddOutcome outcome = add_to_database(ed.formulas, text);
  if (outcome == AddOutcome::Added) ed.session.formula_dirty = true;
  set_message_colours(ed);
  s.goto_xy(1, status_row(ed));
  s.write(message(outcome));
  set_text_colours(ed);
  // Highlight and message moved the screen cursor, so it returns to the position read at the
  // start.
  s.goto_xy(x, y);
}
