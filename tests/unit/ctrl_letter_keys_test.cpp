/*
 * Drives the Ctrl+letter keys, which type a Greek command or a word ending depending on whether
 * the cursor is in mathematics. Each case types into a fresh editor, since a key changes the line.
 */
#include "editor/tex/ctrl_letter_keys.h"

#include <gtest/gtest.h>

#include "typing_editor.h"

namespace {

// Control codes count from 1, so 'a' gives 1 and 's' gives 19.
constexpr uint8_t ctrl(char letter) { return uint8_t(letter - 'a' + 1); }

TEST(CtrlLetterKeys, WordEndings) {
  struct Case {
    const char* line;
    const char* ending;
    const char* result;
  };
  // The ending can alter the word: "bake" loses its e before "ed" and "try" its y before "ies",
  // but "play" keeps its y.
  const Case cases[] = {
      {"make", "ing", "making "}, {"make ", "ing", "making "},  // the blank before the cursor goes first
      {"bake", "ed", "baked "},   {"try", "ies", "tries "},      {"try ", "ies", "tries "}, {"play", "ed", "played "},
      {"see", "s", "sees "},      {"nation", "al", "national "}, {"", "ly", "ly "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TypingEditor t({c.line});
    t.place(1, 1, int(std::string_view(c.line).size()) + 1);
    word_ending(t.ed, c.ending);
    EXPECT_EQ(t.line(1), c.result);
    EXPECT_EQ(t.column(), int(std::string_view(c.result).size()) + 1);
  }
}

TEST(CtrlLetterKeys, GreekInsideADisplayEndingsOutside) {
  const std::vector<std::string> doc = {"before", "\\begin{equation}", "", "\\end{equation}", "\\end{document}"};
  struct Case {
    char letter;
    int line;
    const char* typed;
  };
  const Case cases[] = {
      {'a', 3, "\\alpha "},    {'a', 1, "beforeal "},     {'w', 3, "\\eta "}, {'e', 3, "\\varepsilon "},
      {'t', 1, "beforetion "}, {'b', 1, "before\\beta "}, {'x', 3, "\\xi "},  {'q', 3, "\\theta "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter) + " on line " + std::to_string(c.line));
    TypingEditor t(doc);
    t.place(c.line, c.line, int(t.ed.doc.line_table[c.line].size()) + 1);
    ctrl_letter_key(t.ed, Key{ctrl(c.letter), 0});
    EXPECT_EQ(t.line(c.line), c.typed);
  }
}

TEST(CtrlLetterKeys, InlineMathCountsAsMath) {
  TypingEditor t({"x"});
  // There is no display around this line; the background colour alone marks it as mathematics.
  t.ed.modes.bg_colour = t.ed.modes.math_bg;
  t.place(1, 1, 2);
  ctrl_letter_key(t.ed, Key{ctrl('s'), 0});
  EXPECT_EQ(t.line(1), "x\\sigma ");
}

}  // namespace
