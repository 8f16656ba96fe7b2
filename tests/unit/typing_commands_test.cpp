// The commands built on insert text: punctuation keys, prefix keys,
// wrapping the previous word and growing a bracket.
#include <gtest/gtest.h>

#include <string>

#include "editor/tex/prefix_keys.h"
#include "editor/tex/punctuation.h"
#include "editor/tex/wrap_word.h"
#include "tex_typing_editor.h"

namespace {

// A full stop or a comma keeps a blank only if one stood before it: "slovo " gives "slovo. " but
// "slovo" gives "slovo.". The other marks in the table end with a blank either way, so "slovo" and
// '?' give "slovo? ".
TEST(PunctuationKey, MovesTheBlankBehindTheMark) {
  struct Case {
    const char* line;
    char key;
    const char* after;
  };
  const Case cases[] = {
      {"slovo ", '.', "slovo. "}, {"slovo", '.', "slovo."},  {"slovo ", ',', "slovo, "},
      {"slovo", ',', "slovo,"},   {"slovo", '?', "slovo? "}, {"slovo ", '!', "slovo! "},
      {"(x", ')', "(x) "},        {"a[1", ']', "a[1] "},     {"pozri", ':', "pozri: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + c.key);
    TexTypingEditor t({c.line});
    // Columns count from 1, so the length plus 1 is the column just behind the last character.
    t.place(1, 1, int(std::string(c.line).size()) + 1);
    punctuation_key(t.ed, c.key);
    EXPECT_EQ(t.line(1), c.after);
    EXPECT_EQ(t.column(), int(std::string(c.after).size()) + 1);
  }
}

// Column 20 on a six-character line must act like column 7: the blank is still found and moved,
// and the line is not padded up to the cursor.
TEST(PunctuationKey, ACursorPastTheLineEndCountsFromTheLastCharacter) {
  TexTypingEditor t({"slovo "});
  t.place(1, 1, 20);
  punctuation_key(t.ed, '.');
  EXPECT_EQ(t.line(1), "slovo. ");
}

TEST(PrefixKey, ChoosesFromTheTables) {
  struct Case {
    bool semicolon;
    const char* line;
    const char* key;  // the script of the key after the prefix
    const char* after;
  };
  const Case cases[] = {
      {false, "", "a", "á"},
      {false, "m", "o", "mó"},
      {true, "", "o", "ô"},
      {true, "", "a", "ä"},
      {true, "x", "<C-a>", "x; "},        // a control key gives the prefix itself
      {true, "\\", "<C-a>", "\\;"},       // no blank after \;
      {false, "x", "<F3>", "x`"},         // an extended key: the entry of the prefix
      {false, "slovo ", ".", "slovo. "},  // clause marks move the blank
      {true, "slovo ", ";", "slovo; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TexTypingEditor t({c.line}, c.key);
    t.place(1, 1, int(std::string(c.line).size()) + 1);
    // The prefix goes in as an argument, and the command reads the key after it from the script
    // given to the editor. An empty script at the end shows that it took that key.
    if (c.semicolon)
      prefix_key(t.ed, t.ed.formulas.semicolon_table, ';');
    else
      prefix_key(t.ed, t.ed.formulas.grave_table, '`');
    EXPECT_EQ(t.line(1), c.after);
    EXPECT_TRUE(t.keys.finished());
  }
}

// Code 33 picks the second entry. Code 200 lies past this three-entry table and comes back as
// itself, while 9, a control code, gives the prefix.
TEST(PrefixKey, ChoiceOutsideTheTableTypesTheKey) {
  EXPECT_EQ(prefix_choice("abc", '`', false, 33), 'b');
  EXPECT_EQ(prefix_choice("abc", '`', false, 200), char(200));
  EXPECT_EQ(prefix_choice("abc", '`', false, 9), '`');
}

// A blank already behind the word is reused, so "a x" and "a x " end alike. With the cursor on a
// blank inside the line, the command adds its own in front of it, hence the two blanks in "$slovo$
// tu". A tilde bounds a word as a blank does.
TEST(WrapPreviousWord, PutsTheWordBetweenPrefixAndSuffix) {
  struct Case {
    const char* line;
    int col;
    void (*command)(Editor&);
    const char* after;
    int col_after;
  };
  const Case cases[] = {
      {"a x", 4, wrap_in_math, "a $x$ ", 7},
      {"a x ", 5, wrap_in_math, "a $x$ ", 7},
      {"je slovo", 9, wrap_in_italics, "je {\\it slovo\\/} ", 18},
      {"a~b", 4, wrap_in_math, "a~$b$ ", 7},
      {"f ab", 5, grow_bracket, "f (ab) ", 8},
      {"slovo tu", 6, wrap_in_math, "$slovo$  tu", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    TexTypingEditor t({c.line});
    t.place(1, 1, c.col);
    c.command(t.ed);
    EXPECT_EQ(t.line(1), c.after);
    EXPECT_EQ(t.column(), c.col_after);
  }
}

// The moved word holds one open brace and one \begin. Counting it again on the way into the pair
// would make both balances 2.
TEST(WrapPreviousWord, TheWordIsCountedOnceAsItMovesIntoThePair) {
  TexTypingEditor t({"a \\begin{x"});
  t.place(1, 1, 12);
  t.ed.doc.brace_balance = t.ed.doc.env_balance = 1;  // as when the line was typed in
  wrap_in_math(t.ed);
  EXPECT_EQ(t.line(1), "a $\\begin{x$ ");
  EXPECT_EQ(t.ed.doc.brace_balance, 1);
  EXPECT_EQ(t.ed.doc.env_balance, 1);
}

// Column 2 is past the end of the empty line and just behind the lone blank. With no word to wrap,
// not even the modified flag may change.
TEST(WrapPreviousWord, AnEmptyLineOrABlankIsLeftAlone) {
  for (const char* line : {"", " "}) {
    TexTypingEditor t({line});
    t.place(1, 1, 2);
    wrap_in_math(t.ed);
    EXPECT_EQ(t.line(1), line);
    EXPECT_FALSE(t.ed.doc.modified);
  }
}

TEST(GrowBracket, TurnsTheBracketIntoALeftRightPair) {
  struct Case {
    const char* line;
    const char* after;
    int col_after;
  };
  const Case cases[] = {
      {"f(", "f\\left(\\right)", 8},
      {"[", "\\left[\\right]", 7},
      {"x=|", "x=\\left|\\right|", 9},
      {"{", "\\left\\{\\right\\}", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TexTypingEditor t({""});
    // The line is typed, not preloaded, so that a "{" is counted as it goes in; the closing half
    // must then bring the balance back to 0. The cursor ends between the halves: "f\left(" has 7
    // characters, so column 8.
    t.type(c.line);
    grow_bracket(t.ed);
    EXPECT_EQ(t.line(1), c.after);
    EXPECT_EQ(t.column(), c.col_after);
    EXPECT_EQ(t.ed.doc.brace_balance, 0);
    // The status row shows the column right-aligned in three cells, so 8 is expected as two blanks
    // and the digit.
    EXPECT_EQ(t.status(6, 8), std::to_string(c.col_after).insert(0, 3 - std::to_string(c.col_after).size(), ' '));
  }
}

}  // namespace
