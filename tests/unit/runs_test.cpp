/*
 * Checks how run_rows cuts one long line into screen rows: no character is lost or added, no row
 * is too long, and a cut in ordinary text falls just after a blank.
 */
#include "editor/core/runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/core/editor.h"
#include "paragraph.h"

namespace {

TEST(RunRows, JoinedTheyGiveTheLineBackAndEachFitsARow) {
  const std::string long_word(200, 'x');
  const std::string lines[] = {"",
                               "kratky riadok",
                               std::string(79, 'a'),
                               std::string(80, 'a'),
                               paragraph(60),
                               "\tTab\t" + paragraph(30) + " % komentar " + paragraph(20),
                               long_word,
                               paragraph(8) + " \\verb|a b c d e f g h i j k l m n o p| " + paragraph(20)};
  for (const std::string& line : lines) {
    const std::vector<std::string_view> rows = run_rows(line);
    std::string joined;
    for (const std::string_view row : rows) {
      EXPECT_LE(row.size(), size_t(kTypedLineMax)) << line;
      joined += row;
    }
    EXPECT_EQ(joined, line);
    // The limit from both sides: 79 characters stay one row, 80 need a second, and an empty line
    // still gives one row, not none.
    EXPECT_EQ(rows.size() == 1, line.size() < 80) << line;
  }
}

TEST(RunRows, BreakAfterTheLastBlankAsTheFolderDoes) {
  const std::string line = paragraph(20);
  const std::vector<std::string_view> rows = run_rows(line);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_TRUE(rows[0].ends_with(' ')) << "the blank stays at the end of its row";
  // The last blank within the first 79 characters ends the row; the 1 added keeps that blank in
  // it.
  EXPECT_EQ(rows[0], line.substr(0, line.substr(0, 79).rfind(' ') + 1));
}

}  // namespace
