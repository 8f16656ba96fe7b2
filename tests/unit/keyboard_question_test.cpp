// The question of the keyboard: its answers and the settings line they set.
#include "pisar/keyboard_question.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/unit/test_files.h"

namespace {

TEST(KeyboardQuestion, AnswersAreLayouts) {
  EXPECT_EQ(layout_for_answer("1\n"), 2) << "the letters as the system gives them: eng";
  EXPECT_EQ(layout_for_answer(" 2 \r\n"), 4) << "kb1";
  // "12\n" starts with a valid digit but is still refused, so the answer counts as a whole and not
  // by its first character.
  for (const char* other : {"", "3\n", "12\n", "a\n"}) EXPECT_EQ(layout_for_answer(other), std::nullopt) << other;
}

TEST(KeyboardQuestion, TheAnswerBecomesTheSettingsLinesLayout) {
  const std::string shipped = test_files::read_bytes(std::string(SOURCE_DIR) + "/data/latex.frm");
  const std::string asked = with_start_layout(shipped, 2);
  ASSERT_EQ(asked.size(), shipped.size());
  size_t differing = 0, at = 0;
  for (size_t i = 0; i < shipped.size(); ++i)
    if (asked[i] != shipped[i]) ++differing, at = i;
  EXPECT_EQ(differing, 1u);
  // The search goes back from the changed byte to the newline before it. On the first line rfind
  // gives npos, and adding 1 wraps it to 0.
  const size_t line_start = asked.rfind('\n', at) + 1;
  EXPECT_EQ(asked.substr(line_start, 37), "matem. farba/klavesy/mat.klav.: 4 2 2");
  EXPECT_EQ(with_start_layout(shipped, 4), shipped) << "the shipped file starts in kb1";
  EXPECT_EQ(with_start_layout("a\nb\n", 2), "a\nb\n") << "a file without the line stays";
}

TEST(KeyboardQuestion, AskedUntilTheAnswerIsOneOrTwo) {
  char input[] = "x\n2\n";
  // The length leaves out the closing NUL, so the stream ends right after "2\n".
  std::FILE* in = fmemopen(input, sizeof input - 1, "r");
  char* shown = nullptr;
  size_t shown_size = 0;
  std::FILE* out = open_memstream(&shown, &shown_size);
  EXPECT_EQ(ask_keyboard(in, out), 4);
  // Closing the memory stream brings shown and shown_size up to date, so both are read only after
  // it. The buffer then belongs to the test, which frees it.
  std::fclose(out);
  std::fclose(in);
  const std::string text(shown, shown_size);
  std::free(shown);
  EXPECT_NE(text.find("klavesnica"), std::string::npos);
  // The first and last "Volba" lie exactly one question's length apart: the question was printed
  // twice with nothing between.
  EXPECT_EQ(text.find("Volba"), text.rfind("Volba") - std::string(kKeyboardQuestion).size()) << "asked twice";

  char none[] = "";
  std::FILE* empty = fmemopen(none, 1, "r");
  std::FILE* sink = std::fopen("/dev/null", "w");
  EXPECT_EQ(ask_keyboard(empty, sink), std::nullopt) << "the input ended";
  std::fclose(empty);
  std::fclose(sink);
}

}  // namespace
