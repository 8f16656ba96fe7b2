// Where a key puts in itself alone: comments, \verb, and the braces of the
// commands that take a name (labels, citations, files, URLs); everywhere
// else the typing aids act as before.
#include "editor/editing/literal_place.h"

#include <gtest/gtest.h>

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

}  // namespace
