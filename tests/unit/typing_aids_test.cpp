/*
 * Tests apply_typing_aids, which changes a Typing in place: the line, the cursor column, the text
 * about to go in and a done flag. Each table row holds the state before and after, and run_cases
 * converts it between UTF-8 and the one-byte code page, so columns count characters and not UTF-8
 * bytes. The tables take one aid each: doubled letters, digits from the digit row, corrections at
 * the end of a word, initials and ties. Settings are switched off where a test needs to see what
 * still works without them.
 */
#include "editor/editing/typing_aids.h"

#include <gtest/gtest.h>

#include <string>

#include "common/encodings/codepage.h"
#include "editor/core/formula_file.h"

namespace {

using codepage::kam_to_utf8;
using codepage::utf8_to_kam;

// The shipped keyboard: the digit row types + ľ š č ť ž ý á í é, "[" ú and
// "]" ä; y and z are swapped.
FormulaTables shipped_tables() {
  FormulaTables t;
  // Looked up by place: the first character stands for code 32, a blank, so "1" (code 49) finds
  // "+" and "2" finds "ľ". A character added or left out would shift everything after it.
  t.kb1_table =
      utf8_to_kam(" !\"#$%&'()*+,-./é+ľščťžýáí:ô<=>?@ABCDEFGHIJKLMNOPQRSTUVWXZYú\\ä^_`abcdefghijklmnopqrstuvwxzy{|}~");
  // The two lines pair by position, small letter above its capital, so they must keep the same
  // length and order.
  t.case_line_1 = utf8_to_kam("áäčďéěíĺľňóôöŕřšťúůüýž");
  t.case_line_2 = utf8_to_kam("ÁÄČĎÉĚÍĹĽŇÓÔÖŔŘŠŤÚŮÜÝŽ");
  return t;
}

struct Case {
  const char* what;
  const char* line;  // UTF-8; the cursor stands at column x
  // Counted from 1: in a line of one letter, 1 is before the letter and 2 after it.
  int x;
  const char* text;
  const char* line_after;
  int x_after;
  const char* text_after;
  // True where the change to the line is the whole answer to the key; where false, text_after is
  // still to be inserted.
  bool done;
};

void run_cases(const Case* begin, const Case* end, const TypingSettings& settings) {
  const FormulaTables tables = shipped_tables();
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->what);
    // done starts as false, so a true can come only from the aids.
    Typing t{utf8_to_kam(c->line), c->x, utf8_to_kam(c->text), false};
    apply_typing_aids(t, settings, tables);
    EXPECT_EQ(kam_to_utf8(t.line), c->line_after);
    EXPECT_EQ(t.x, c->x_after);
    EXPECT_EQ(kam_to_utf8(t.text), c->text_after);
    EXPECT_EQ(t.done, c->done);
  }
}

// A doubled letter becomes a capital only at the start of a word: at the start of the line or
// after a blank, a brace or a digit. A third press undoes it: "A" turns back into "a" and the new
// "a" still goes in, giving "aa". Letters of the digit row, such as "č", stay doubled here, and
// the end of the word settles them.
TEST(TypingAids, DoubledLettersAtTheStartOfAWord) {
  const Case cases[] = {
      {"a twice gives A", "a", 2, "a", "A", 2, "a", true},
      {"a third time gives aa", "A", 2, "a", "a", 2, "a", false},
      {"after a blank", "x a", 4, "a", "x A", 4, "a", true},
      {"after a brace", "\\emph{s", 8, "s", "\\emph{S", 8, "s", true},
      {"after a digit", "2k", 3, "k", "2K", 3, "k", true},
      {"inside a word nothing happens", "ba", 3, "a", "ba", 3, "a", false},
      {"MM then m gives mm", "M", 2, "m", "m", 2, "m", false},
      {"national pair ó", "ó", 2, "ó", "Ó", 2, "ó", true},
      {"national pair ô", " ô", 3, "ô", " Ô", 3, "ô", true},
      {"ä twice gives +", "ä", 2, "ä", "+", 2, "ä", true},
      {"= twice gives +", " =", 3, "=", " +", 3, "=", true},
      {"= inside a formula stays", "x=", 3, "=", "x=", 3, "=", false},
      {". twice gives >", " .", 3, ".", " >", 3, ".", true},
      {", twice gives <", " ,", 3, ",", " <", 3, ",", true},
      {"but not after a backslash", "\\,", 3, ",", "\\,", 3, ",", false},
      {"digit-row letter stays doubled", "č", 2, "č", "č", 2, "č", false},
      {"a letter without a partner", "ď", 2, "ď", "ď", 2, "ď", false},
      {"a longer text is no doubling", "a", 2, "aa", "a", 2, "aa", false},
  };
  run_cases(std::begin(cases), std::end(cases), TypingSettings{});
}

// aids_on covers the doubled letters and the digit row but not the ties, which have a switch of
// their own.
TEST(TypingAids, DoubledKeysSwitchLeavesLettersAsTyped) {
  const Case cases[] = {
      {"a twice", "a", 2, "a", "a", 2, "a", false},
      {"digit-row letter in a number", "x=", 3, "ľ", "x=", 3, "ľ", false},
      {"ties still work", "Dr.", 4, " ", "Dr.", 4, "~", false},
  };
  TypingSettings off;
  off.aids_on = false;
  run_cases(std::begin(cases), std::end(cases), off);
}

// The character next to the cursor decides, before it or after it: "ľ" becomes 2 after "x=", and
// "ž" becomes 6 in front of "5". After a backslash the key gives its shifted sign instead of a
// digit. Only the text changes, never the line, so x stays and done is false.
TEST(TypingAids, DigitRowInNumbers) {
  const Case cases[] = {
      {"after =", "x=", 3, "ľ", "x=", 3, "2", false},
      {"after a digit", "x=2", 4, "š", "x=2", 4, "3", false},
      {"after a decimal point", "1.", 3, "é", "1.", 3, "0", false},
      {"after ^", "x^", 3, "í", "x^", 3, "9", false},
      {"before a digit", "5", 1, "ž", "5", 1, "6", false},
      {"after a blank it stays a letter", "a ", 3, "ľ", "a ", 3, "ľ", false},
      {"\\ and the key 1 gives \\!", "\\", 2, "+", "\\", 2, "!", false},
      {"\\ and the key 5 gives \\%", "a\\", 3, "ť", "a\\", 3, "%", false},
      {"a real digit stays", "x=", 3, "7", "x=", 3, "7", false},
  };
  run_cases(std::begin(cases), std::end(cases), TypingSettings{});
}

// The key that ends a word makes the whole word be looked at again. If it holds only digit-row
// letters and brackets, it turns into digits of the same length: "ľš" becomes 23 and x stays 6.
// One other letter, as in "ľša", keeps it a word. There a doubled national letter at the start
// shrinks to one capital, so "ččo" becomes "Čo" and x goes from 4 to 3.
TEST(TypingAids, WordEnd) {
  const Case cases[] = {
      {"a number on the digit row becomes digits", "je ľš", 6, " ", "je 23", 6, " ", false},
      {"also the brackets and ending by }", "{úľä", 5, "}", "{[2]", 5, "}", false},
      {"at the start of the line", "čť", 3, " ", "45", 3, " ", false},
      {"a word with a letter keeps its letters", "je ľša", 7, " ", "je ľša", 7, " ", false},
      {"doubled national capital at the line start", "ččo", 4, " ", "Čo", 3, " ", false},
      {"doubled national capital after a blank", "a ššo", 6, "~", "a Šo", 5, "~", false},
      {"after a bracket in column 1", "(žže", 5, ")", "(Že", 4, ")", false},
      {"a doubled ASCII letter stays", "aab", 4, " ", "aab", 4, " ", false},
  };
  TypingSettings no_ties;
  no_ties.ties_on = false;
  run_cases(std::begin(cases), std::end(cases), no_ties);
}

// A letter typed after a single letter, a full stop and a tie makes both capitals, the one in the
// line and the one being typed. "aj.~" does not count, as "j" is not alone there.
TEST(TypingAids, Initials) {
  const Case cases[] = {
      {"at the line start", "j.~", 4, "n", "J.~", 4, "N", false},
      {"after a blank", "a j.~", 6, "n", "a J.~", 6, "N", false},
      {"after a letter nothing", "aj.~", 5, "n", "aj.~", 5, "n", false},
      {"second initial", "J.~K.~", 7, "n", "J.~K.~", 7, "N", false},
  };
  run_cases(std::begin(cases), std::end(cases), TypingSettings{});
}

// A blank becomes "~" after certain abbreviations, an initial, or a one-letter word such as "v" or
// "k" that follows a blank, a parenthesis or the line start. The tie goes in as the text, so done
// is false. A second blank changes the "~" already in the line back to a blank and adds nothing,
// so x stays and done is true.
TEST(TypingAids, Ties) {
  const Case cases[] = {
      {"Dr.", "Dr.", 4, " ", "Dr.", 4, "~", false},
      {"No.", "je No.", 7, " ", "je No.", 7, "~", false},
      {"Obr.", "na Obr.", 8, " ", "na Obr.", 8, "~", false},
      {"fig.", "fig.", 5, " ", "fig.", 5, "~", false},
      {"an initial", "a j.", 5, " ", "a j.", 5, "~", false},
      {"an initial alone on the line", "j.", 3, " ", "j.", 3, "~", false},
      {"the second initial", "J.~N.", 6, " ", "J.~N.", 6, "~", false},
      {"no tie after 3.", "a 3.", 5, " ", "a 3.", 5, " ", false},
      {"no tie after a word", "slovo.", 7, " ", "slovo.", 7, " ", false},
      {"v", "a v", 4, " ", "a v", 4, "~", false},
      {"S after a parenthesis", "(S", 3, " ", "(S", 3, "~", false},
      {"k alone on the line", "k", 2, " ", "k", 2, "~", false},
      {"z and z~", "a z", 4, " ", "a z", 4, "~", false},
      {"a gets no tie", "x a", 4, " ", "x a", 4, " ", false},
      {"v inside a word", "av", 3, " ", "av", 3, " ", false},
      {"a second blank takes the tie back", "Dr.~", 5, " ", "Dr. ", 5, " ", true},
      {"also after v", "a v~", 5, " ", "a v ", 5, " ", true},
  };
  run_cases(std::begin(cases), std::end(cases), TypingSettings{});
}

TEST(TypingAids, NoTiesOutsideATexFileInMathOrWhenOff) {
  // Each of the three differs from the default settings in one field, so each field alone must be
  // enough to stop the ties.
  TypingSettings other_file, math, off;
  other_file.tex_file = false;
  math.math_mode = true;
  off.ties_on = false;
  for (const TypingSettings& s : {other_file, math, off}) {
    const Case cases[] = {
        {"Dr.", "Dr.", 4, " ", "Dr.", 4, " ", false},
        {"v", "a v", 4, " ", "a v", 4, " ", false},
    };
    run_cases(std::begin(cases), std::end(cases), s);
  }
  // The tie is taken back in any file while the option is on.
  const Case back[] = {{"tie back", "Dr.~", 5, " ", "Dr. ", 5, " ", true}};
  run_cases(std::begin(back), std::end(back), other_file);
  run_cases(std::begin(back), std::end(back), math);
}

}  // namespace
