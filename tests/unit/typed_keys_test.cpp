// Typed keys through the main loop: each layout's text, the punctuation and
// prefix keys, the digit keys and the word-wrapping keys; in the places
// where a key puts in itself alone, and next to them.
#include <gtest/gtest.h>

#include <string>

#include "editor/top/main_loop.h"
#include "typing_editor.h"

namespace {

TEST(TypingKeys, EachKeyThroughTheMainLoop) {
  struct Case {
    int layout;
    const char* line;  // the cursor after it
    const char* keys;
    const char* after;
  };
  const Case cases[] = {
      {1, "", "2", "\\v{l}"},  // layout 1: the key's text
      {1, "a", "]", "a] "},    // punctuation keeps its handling
      {1, "", ";", "\\^o"},    // no prefix key in layout 1
      {2, "", "`o", "ó"},      // the prefix keys
      {2, "", ";u", "ů"},
      {3, "", "5", "{\\TZ}"},  // layout 3: the Cyrillic commands
      {3, "", "<A-5>", "5"},   // the digit keys type digits in every layout
      {4, "", "y2", "zľ"},     // kb1 translates first
      {4, "", "<A-0><A-9>", "09"},
      {5, "", "a", "a"},
      {2, "slovo ", ".", "slovo. "},
      {2, "a x", "<C-c>", "a $x$ "},
      {2, "a x", "<C-y>", "a {\\it x\\/} "},
      {2, "f(", "<C-z>", "f\\left(\\right)"},
      {2, "", "\xc3\xa1", "á"},  // a code above 127 types itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TypingEditor t({c.line}, c.keys);
    t.ed.modes.kb_layout = c.layout;
    t.place(1, 1, int(codepage::utf8_to_kam(c.line).size()) + 1);
    while (!t.keys.finished()) main_loop_pass(t.ed);
    EXPECT_EQ(t.line(1), c.after);
  }
}

// Keys through the main loop, after the text already on the line.
TEST(TypingKeys, InLiteralPlacesTheyPutInThemselvesAndTheAidsActElsewhere) {
  const struct {
    int layout;
    const char* line;
    const char* keys;
    const char* after;
  } cases[] = {
      {2, "\\ref{sec", ":missing}", "\\ref{sec:missing}"},
      {2, "\\label{fig", ":a.b,c!d?e}", "\\label{fig:a.b,c!d?e}"},
      {2, "\\cite{knuth", ",lamport}", "\\cite{knuth,lamport}"},
      {2, "\\includegraphics{obr", "/a.b}", "\\includegraphics{obr/a.b}"},
      {2, "\\url{https", "://a.b/c?d!e}", "\\url{https://a.b/c?d!e}"},
      {2, "", "% !TeX program = xelatex", "% !TeX program = xelatex"},
      {2, "Text %", " a !b x ?y", "Text % a !b x ?y"},
      {2, "\\verb|a", ": b|", "\\verb|a: b|"},
      {2, "\\label{v", " lese}", "\\label{v lese}"},  // no tie
      {2, "\\label{", "aa}", "\\label{aa}"},          // no doubled capital
      // Running text next to them: the aids still act.
      {2, "", "a:b", "a: b"},
      {2, "50\\% ", "a:b", "50\\% a: b"},
      {2, "\\ref{sec:a}", " a:b", "\\ref{sec:a} a: b"},
      {2, "\\verb|a: b|", " c:d", "\\verb|a: b| c: d"},
      {2, "\\href{https://x}{", "a:b", "\\href{https://x}{a: b"},
      {2, "a v", " lese", "a v~lese"},
      {2, "", "aa", "A"},
      {4, "x 1", "2", "x 12"},              // kb1: the digit row makes digits in a number
      {4, "\\ref{eq1", "2", "\\ref{eq1ľ"},  // and puts in its letter in a label
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " + " + c.keys);
    TypingEditor t({c.line}, c.keys);
    t.ed.modes.kb_layout = c.layout;
    t.place(1, 1, int(codepage::utf8_to_kam(c.line).size()) + 1);
    while (!t.keys.finished()) main_loop_pass(t.ed);
    EXPECT_EQ(t.line(1), c.after);
  }
}

// A pair inserted on the bottom row keeps its second line on the window.
TEST(ListingPages, PairOnTheBottomRowMovesTheWindow) {
  std::vector<std::string> lines(30, "text");
  TypingEditor t(lines, "<Esc>a");
  t.ed.settings.pairing_switch = 'y';
  t.place(30, 23, 5);
  while (!t.keys.finished()) main_loop_pass(t.ed);
  EXPECT_EQ(t.ed.doc.line_count, 32);
  EXPECT_EQ(t.ed.view.cur_line, 31);
  EXPECT_EQ(t.ed.view.scr_row, 22);
  EXPECT_EQ(t.text_row(22), "\\begin{equation}");
  EXPECT_EQ(t.text_row(23), "\\end{equation}");
  EXPECT_EQ(t.column(), 17);
  EXPECT_TRUE(t.ed.doc.modified);
  EXPECT_EQ(t.ed.doc.env_balance, 0);
  EXPECT_EQ(t.ed.modes.bg_colour, t.ed.modes.math_bg);
}

}  // namespace
