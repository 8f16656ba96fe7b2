/*
 * Swaps one character for its case partner in the line table, leaving the modified flag to the
 * caller as well.
 */
#include "editor/editing/case_toggle.h"

#include "editor/core/editor.h"

char case_partner(std::string_view case_line_1, std::string_view case_line_2, char c) {
  if (c >= 'a' && c <= 'z') return char(c - 32);
  if (c >= 'A' && c <= 'Z') return char(c + 32);
  // A letter found past the end of the other line stays as it is; the second line is then not
  // searched.
  if (const size_t i = case_line_1.find(c); i != std::string_view::npos)
    return i < case_line_2.size() ? case_line_2[i] : c;
  if (const size_t i = case_line_2.find(c); i != std::string_view::npos)
    return i < case_line_1.size() ? case_line_1[i] : c;
  return c;
}

void case_toggle(Editor& ed, int col) {
  Line& line = ed.doc.line_table[ed.view.cur_line];
  if (col < 1 || col > int(line.size())) return;
  char& c = line.text[col - 1];
  c = case_partner(ed.formulas.case_line_1, ed.formulas.case_line_2, c);
}
