#include "editor/tex/letter_case.h"

#include <gtest/gtest.h>

#include "common/encodings/codepage.h"
#include "typing_editor.h"

namespace {

using codepage::kam_to_utf8;

TEST(LetterCase, WalkStart) {
  struct Case {
    const char* line;
    int x;
    int start;
  };
  const Case cases[] = {
      {"make it", 8, 6},                   // back to the blank
      {"\\alpha", 7, 1},                   // "\" is no stop: back to column 1
      {"f(x)", 4, 3},                      // stops before "("
      {"a~b", 4, 3},     {"word ", 6, 1},  // the character before the cursor always counts
      {"x", 2, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(walk_start(c.line, c.x, " ~({[)}]"), c.start) << c.line;
}

TEST(LetterCase, NextPlaces) {
  EXPECT_EQ(after_next_blank("Slovak republic", 2), 8);
  EXPECT_EQ(after_next_blank("Slovak Republic", 9), 0);  // no blank: the next line
  EXPECT_EQ(after_next_blank("ab ", 2), 0);              // the blank ends the line
  EXPECT_EQ(after_word_end("ab  cd", 3), 5);
  EXPECT_EQ(after_word_end("ab   ", 3), 0);
  EXPECT_EQ(after_word_end("ab", 2), 0);
}

TEST(LetterCase, Kb1FormBothWays) {
  // Keys "-", "/", digits, "=", "[", "]" stand at codes 45 to 93, table
  // position code - 31.
  std::string table(100, '?');
  const auto put = [&](char key, char kb1) { table[size_t(uint8_t(key) - 32)] = kb1; };
  put('1', '+');
  put('2', char(0x8c));
  put('[', char(0xa3));
  put('-', '-');
  EXPECT_EQ(kb1_other_form(table, '+'), '1');
  EXPECT_EQ(kb1_other_form(table, '1'), '+');
  EXPECT_EQ(kb1_other_form(table, char(0x8c)), '2');
  EXPECT_EQ(kb1_other_form(table, '['), char(0xa3));
  EXPECT_EQ(kb1_other_form(table, '-'), '-');
  EXPECT_EQ(kb1_other_form(table, 'a'), 'a');
  // A table that ends before a key's place gives that key no other form.
  EXPECT_EQ(kb1_other_form("", '5'), '5');
  EXPECT_EQ(kb1_other_form(table.substr(0, 20), '9'), '9');
}

TEST(LetterCase, AltQCapitalisesWordAfterWord) {
  TypingEditor t({"slovak republic", "next"});
  t.place(1, 1, 1);
  toggle_letter(t.ed);
  EXPECT_EQ(t.line(1), "Slovak republic");
  EXPECT_EQ(t.column(), 8);
  EXPECT_TRUE(t.ed.doc.modified);
  toggle_letter(t.ed);
  EXPECT_EQ(t.line(1), "Slovak Republic");
  EXPECT_EQ(t.text_row(1), "Slovak Republic");
  EXPECT_EQ(t.ed.view.cur_line, 2);
  EXPECT_EQ(t.column(), 1);
  // The last line is left alone.
  t.ed.doc.modified = false;
  toggle_letter(t.ed);
  EXPECT_EQ(t.line(2), "next");
  EXPECT_FALSE(t.ed.doc.modified);
}

TEST(LetterCase, AltWTogglesToTheNextBlankOrBackslash) {
  struct Case {
    const char* line;
    int col;
    const char* toggled;
    int line_after, col_after;
  };
  const Case cases[] = {
      {"one two", 1, "ONE two", 1, 5}, {"one\\two", 1, "ONE\\two", 1, 5},
      {"one   ", 1, "ONE   ", 2, 1},  // only blanks follow
      {"one ", 1, "ONE ", 2, 1},      // the blank ends the line
      {"ône", 1, "ÔNE", 2, 1},        // the rest of the line
      {"ab", 5, "ab", 2, 1},          // after the end: the next line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TypingEditor t({c.line, "next"});
    t.place(1, 1, c.col);
    toggle_word(t.ed);
    EXPECT_EQ(t.line(1), c.toggled);
    EXPECT_EQ(t.ed.view.cur_line, c.line_after);
    EXPECT_EQ(t.column(), c.col_after);
  }
}

TEST(LetterCase, F7TogglesTheWordBeforeTheCursor) {
  struct Case {
    const char* line;
    int col;
    const char* result;
  };
  const Case cases[] = {
      {"\\alpha", 7, "\\ALPHA "},
      {"a (Word", 8, "a (wORD "},
      {"a čaj ", 7, "a ČAJ "},  // the blank before the cursor: toggled back to the word, no blank added
      {"x", 1, "x"},            // nothing before column 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TypingEditor t({c.line});
    t.place(1, 1, c.col);
    toggle_word_before(t.ed);
    EXPECT_EQ(t.line(1), c.result);
    EXPECT_EQ(t.ed.doc.modified, c.col > 1);
    if (c.col > 1) {
      EXPECT_EQ(t.text_row(1), t.line(1).substr(0, t.line(1).find_last_not_of(' ') + 1));
    }
  }
}

TEST(LetterCase, CtrlF3SwitchesTheWordBeforeTheCursorAndBack) {
  TypingEditor t({""});
  const std::string kb1 = t.ed.formulas.kb1_table.str();
  const auto kb1_of = [&](char key) { return kb1[size_t(uint8_t(key) - 32)]; };
  const std::string typed = std::string("x ") + kb1_of('1') + kb1_of('2') + kb1_of('0');
  t.ed.doc.line_table[1] = typed;
  t.place(1, 1, int(typed.size()) + 1);
  switch_word_form(t.ed);
  EXPECT_EQ(t.ed.doc.line_table[1].view(), "x 120");
  EXPECT_TRUE(t.ed.doc.modified);
  EXPECT_EQ(t.column(), 6);
  switch_word_form(t.ed);
  EXPECT_EQ(t.ed.doc.line_table[1].view(), typed);
  EXPECT_EQ(t.text_row(1), kam_to_utf8(typed));
}

}  // namespace
