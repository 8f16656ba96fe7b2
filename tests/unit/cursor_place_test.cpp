/*
 * Checks how a document name and a line number pass through a file that an environment variable
 * names, how a recorded cursor line is read from a document, and how a page is read from SyncTeX
 * output. Input without a usable answer gives an empty optional or 0, which no real line or page
 * can be.
 */
#include "common/cursor_place.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "pisar/block_lines.h"
#include "pisar/source_page.h"
#include "tests/unit/test_files.h"

namespace {

using test_files::read_bytes;
using test_files::TempDir;

TEST(CursorPlace, WrittenWhereTheVariableSaysAndReadBack) {
  TempDir dir;
  const std::string file = dir.path() + "/cursor";
  ::setenv(kCursorFileVariable, file.c_str(), 1);
  // The number comes first and the name takes the rest of the line, so blanks in a name survive.
  hand_over_cursor_place({"kapitoly/my doc.tex", 42});
  EXPECT_EQ(read_bytes(file), "42 kapitoly/my doc.tex\n");
  EXPECT_EQ(read_cursor_place(file), (CursorPlace{"kapitoly/my doc.tex", 42}));
  ::unsetenv(kCursorFileVariable);
  hand_over_cursor_place({"other.tex", 7});
  EXPECT_EQ(read_bytes(file), "42 kapitoly/my doc.tex\n") << "without the variable nothing is written";
  EXPECT_FALSE(read_cursor_place(dir.path() + "/none").has_value());
}

TEST(CursorPlace, OnlyAWholeLineIsAPlace) {
  for (const char* text : {"", "42 a.tex", "x a.tex\n", "0 a.tex\n", "-3 a.tex\n", "42\n", "42 \n"})
    EXPECT_FALSE(parse_cursor_place(text).has_value()) << text;
}

TEST(RecordedCursorLine, FromThePositionLineInTheFileOrBesideIt) {
  // The expected 5 occurs once here, as the eighth number.
  const std::string position = "% 11  1 23  4  0  0    8    5    0   -1    1    1   23    0    0    0    2    0";
  EXPECT_EQ(recorded_cursor_line("a\r\nb\r\n" + position + "\r\n"), 5);
  EXPECT_EQ(recorded_cursor_line("a\nb\n", position), 5);
  EXPECT_EQ(recorded_cursor_line("a\nb\n"), 0);
}

TEST(SynctexOutput, TheFirstPageNamed) {
  EXPECT_EQ(page_in_synctex_output("This is SyncTeX command line utility, version 1.5\nSyncTeX result begin\n"
                                   "Output:doc.pdf\nPage:3\nx:72.0\nPage:4\nSyncTeX result end\n"),
            3);
  EXPECT_EQ(page_in_synctex_output("SyncTeX result begin\nSyncTeX result end\n"), 0);
  // "Page:" inside a longer word does not count.
  EXPECT_EQ(page_in_synctex_output("NoPage:3\n"), 0);
}

}  // namespace
