/*
 * Checks how a named value is read from a magic comment and how comments are cut from text, over
 * short literal documents ending their lines with LF, CRLF or a lone CR.
 */
#include "common/tex/magic_comments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(MagicComments, AValueIsTheRestOfItsLineWhateverTheLineEnds) {
  const struct {
    std::string document;
    std::optional<std::string> program;
  } cases[] = {
      {"% !TeX program = xelatex\n\\documentclass{article}\n", "xelatex"},
      {"% !TeX program = lualatex\r\n\\documentclass{article}\r\n", "lualatex"},
      {"% !TeX program = xelatex\r\\documentclass{article}\r", "xelatex"},  // lone CR line ends
      {"%!tex PROGRAM=pdflatex  \t\n", "pdflatex"},
      {"% !TeX program =\n", std::nullopt},
      {"\\documentclass{article}\n% !TeX program = xelatex\n", "xelatex"},
      {std::string(20, '\r') + "% !TeX program = xelatex\n", std::nullopt},  // past the first 20 lines
      {"Text % !TeX program = xelatex\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(magic_comment(c.document, "program"), c.program) << c.document;
}

// The line end after a comment survives the cut, and a backslashed percent sign counts as text: in
// the last case the cut comes at the second percent sign.
TEST(MagicComments, CommentsEndWithTheirLine) {
  EXPECT_EQ(without_comments("a % b\nc"), "a \nc");
  EXPECT_EQ(without_comments("a % b\rc"), "a \rc");
  EXPECT_EQ(without_comments("50\\% a % b"), "50\\% a ");
}

}  // namespace
