/*
 * Passes a file name and line number through a small file named by an environment variable, and
 * checks which texts are accepted as a place.
 */
#include "common/hand_over/cursor_place.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/unit/test_files.h"

namespace {

using test_files::read_bytes;
using test_files::TempDir;

TEST(CursorPlace, WrittenWhereTheVariableSaysAndReadBack) {
  TempDir dir;
  const std::string file = dir.path() + "/cursor";
  ::setenv(kCursorFileVariable, file.c_str(), 1);
  hand_over_cursor_place({"kapitoly/my doc.tex", 42});
  // The number comes first, so the name can contain blanks.
  EXPECT_EQ(read_bytes(file), "42 kapitoly/my doc.tex\n");
  EXPECT_EQ(read_cursor_place(file), (CursorPlace{"kapitoly/my doc.tex", 42}));
  ::unsetenv(kCursorFileVariable);
  hand_over_cursor_place({"other.tex", 7});
  EXPECT_EQ(read_bytes(file), "42 kapitoly/my doc.tex\n") << "without the variable nothing is written";
  EXPECT_FALSE(read_cursor_place(dir.path() + "/none").has_value());
}

TEST(CursorPlace, OnlyAWholeLineIsAPlace) {
  // The missing line end in "42 a.tex" marks a cut-off write; line numbers start at 1 and the name
  // can't be empty.
  for (const char* text : {"", "42 a.tex", "x a.tex\n", "0 a.tex\n", "-3 a.tex\n", "42\n", "42 \n"})
    EXPECT_FALSE(parse_cursor_place(text).has_value()) << text;
}

}  // namespace
