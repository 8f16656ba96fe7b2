// Where a key puts in itself alone: comments, \verb, and the braces of the
// commands that take a name (labels, citations, files, URLs); everywhere
// else the typing aids act as before.
#include "editor/editing/literal_place.h"

#include <gtest/gtest.h>

#include "editor/top/main_loop.h"
#include "typing_editor.h"

namespace {

TEST(LiteralPlace, CommentsVerbAndTheArgumentsThatAreNames) {
  const struct {
    const char* before;
    bool literal;
  } cases[] = {
      {"", false},
      {"Text a", false},
      {"% ", true},
      {"Text % po", true},
      {"50\\% a", false},  // an escaped percent sign is text
      {"\\\\% a", true},   // after a line break "\\" it is a comment again
      {"\\ref{sec", true},
      {"\\ref{sec:a} dalej", false},
      {"\\eqref{eq", true},
      {"\\label{fig", true},
      {"\\cite[s.~12]{knuth", true},
      {"\\cite[s", false},  // options are text
      {"\\citep{a,", true},
      {"\\parencite*{b", true},
      {"\\usepackage[utf8]{input", true},
      {"\\includegraphics[width=0.5\\textwidth]{obr/", true},
      {"\\url{https", true},
      {"\\href{https://x", true},
      {"\\href{https://x}{Text", false},  // only the first argument
      {"\\emph{slovo", false},
      {"\\section{Uvod", false},
      {"\\verb|a", true},
      {"\\verb|a: b| c", false},
      {"\\verb*!x", true},
      {"\\verb", false},
      {"\\label{a{b}c", true},
      {"\\refx{a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(literal_place(c.before), c.literal) << c.before;
}

// Keys through the main loop, after the text already on the line.
TEST(LiteralPlace, KeysPutInThemselvesThereAndTheAidsActElsewhere) {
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
      {4, "x 1", "2", "x 12"},            // kb1: the digit row makes digits in a number
      {4, "\\ref{eq1", "2", "\\ref{eq1ľ"},  // and puts in its letter in a label
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " + " + c.keys);
    TypingEditor t({c.line}, c.keys);
    t.ed.kb_layout = c.layout;
    t.place(1, 1, int(codepage::utf8_to_kam(c.line).size()) + 1);
    while (!t.keys.finished()) main_loop_pass(t.ed);
    EXPECT_EQ(t.line(1), c.after);
  }
}

}  // namespace
