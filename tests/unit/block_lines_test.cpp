#include "pisar/block_lines.h"

#include <gtest/gtest.h>

#include "common/hand_over/position_line.h"

namespace {

// Block 200-210 of a 300-line document whose body starts on line 3: the
// export holds lines 1-3, 200-210 and 300, 15 lines in all.
TEST(BlockErrorArgument, BlockLinesToTheEditorPreambleAndLastLineAsDocumentLines) {
  const BlockPlace place{200, 210, 300};
  const struct {
    int k, argument;
  } cases[] = {
      {7, -7},               // block line: the editor maps it to 200 + 7 - 3 - 1 = 203
      {4, -4},               // the block's first line
      {14, -14},             // the block's last line
      {2, 2},                // the preamble: the same line of the document
      {3, 3},    {15, 300},  // the document's last line
  };
  for (const auto& c : cases) EXPECT_EQ(block_error_argument(c.k, 15, place), c.argument) << c.k;
}

// A chapter's block 20-30 in its root's preamble of 3 lines and its last
// line: 15 lines; the driver maps the block's lines itself.
TEST(BlockErrorArgument, AChaptersBlockLinesAsChapterLinesTheRootsAsNone) {
  const BlockPlace place{20, 30, 60};
  const struct { int k, argument; } cases[] = {{4, 20}, {7, 23}, {14, 30}, {2, 0}, {3, 0}, {15, 0}};
  for (const auto& c : cases) EXPECT_EQ(block_error_argument(c.k, 15, place, true), c.argument) << c.k;
  EXPECT_EQ(block_error_argument(7, 15, std::nullopt, true), 0);
}

TEST(BlockErrorArgument, WithoutARecordedBlockTheEditorMaps) {
  EXPECT_EQ(block_error_argument(7, 15, std::nullopt), -7);
  // An export that does not fit the recorded block.
  EXPECT_EQ(block_error_argument(2, 5, BlockPlace{200, 210, 300}), -2);
}

TEST(BlockPlace, FromTheSavedDocumentsPositionLine) {
  PositionFields f;
  f.next_action = 5;
  f.line_count = 300;
  f.block_start = 200;
  f.block_end = 210;
  const std::string doc = "\\begin{document}\r\n...\r\n" + format_position_line(f) + "\r\n";
  const auto place = block_place(doc);
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(place->block_start, 200);
  EXPECT_EQ(place->block_end, 210);
  EXPECT_EQ(place->doc_lines, 300);

  f.block_start = 0;
  f.block_end = -1;  // no block
  EXPECT_FALSE(block_place("x\r\n" + format_position_line(f) + "\r\n"));
  EXPECT_FALSE(block_place("x\r\n\\end{document}\r\n"));

  // A converted document's position line is kept beside it.
  f.block_start = 7;
  f.block_end = 9;
  const auto beside = block_place("x\n\\end{document}\n", format_position_line(f));
  ASSERT_TRUE(beside.has_value());
  EXPECT_EQ(beside->block_start, 7);
  EXPECT_EQ(beside->block_end, 9);
}

TEST(CountLines, EveryLineEndAndAnUnendedLastLine) {
  EXPECT_EQ(count_lines(""), 0);
  EXPECT_EQ(count_lines("a\r\nb\r\n"), 2);
  EXPECT_EQ(count_lines("a\nb"), 2);
  EXPECT_EQ(count_lines("a\rb\r\n\n"), 3);
}

TEST(RecordedCursorLine, FromThePositionLineInTheFileOrBesideIt) {
  const std::string position = "% 11  1 23  4  0  0    8    5    0   -1    1    1   23    0    0    0    2    0";
  EXPECT_EQ(recorded_cursor_line("a\r\nb\r\n" + position + "\r\n"), 5);
  EXPECT_EQ(recorded_cursor_line("a\nb\n", position), 5);
  EXPECT_EQ(recorded_cursor_line("a\nb\n"), 0);
}

}  // namespace
