// Shell escape: what asks for it, and the answer kept per document.
#include "pisar/shell_escape.h"

#include <gtest/gtest.h>

#include "pisar/command_line.h"
#include "tests/unit/test_files.h"

namespace {

TEST(ShellEscape, WhatAsksForIt) {
  const struct {
    const char* code;
    const char* reason;
  } cases[] = {
      {"\\usepackage{minted}\n", "balik minted"},
      {"\\usepackage[newfloat]{minted}\n", "balik minted"},
      {"\\RequirePackage{svg}\n", "balik svg"},
      {"\\immediate\\write18{date > d.tex}\n", "\\write18"},
      {"\\usepackage{amsmath}\n\\begin{minted}{c}\n", ""},  // an environment's name is no package
      {"\\usepackage{mintedx}\n", ""},
      {"\\usepackage{listings}\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(shell_escape_reason(c.code), c.reason) << c.code;
  EXPECT_TRUE(
      log_asks_for_shell_escape("./t.tex:3: Package minted Error: You must invoke LaTeX with the -shell-escape flag."));
  // The words "shell escape" alone do not count: this line only reports a state.
  EXPECT_FALSE(log_asks_for_shell_escape("Package shellesc Info: Restricted shell escape enabled on input line 77."));
}

// An answer has three states: nullopt while none is kept, true, and false, so a kept refusal
// differs from never having answered.
TEST(ShellEscape, TheAnswerIsKeptForItsDocumentAlone) {
  const test_files::TempDir tmp;
  const std::string a = tmp.file("a.tex"), b = tmp.file("b.tex");
  EXPECT_EQ(kept_shell_escape_answer(a), std::nullopt);
  keep_shell_escape_answer(a, true);
  keep_shell_escape_answer(b, false);
  EXPECT_EQ(kept_shell_escape_answer(a), true);
  EXPECT_EQ(kept_shell_escape_answer(b), false);
  forget_shell_escape_answer(a);
  EXPECT_EQ(kept_shell_escape_answer(a), std::nullopt);
  EXPECT_EQ(kept_shell_escape_answer(b), false);
  EXPECT_TRUE(parse_command_line({"-s", "a.tex"}).ask_shell_escape);
}

}  // namespace
