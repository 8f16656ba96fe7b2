/*
 * Checks the list of recently edited files: how a new name pushes the others down, how the index
 * of the previous entry follows, and how names and cursor lines are written out.
 */
#include "editor/navigation/name_list.h"

#include <gtest/gtest.h>

namespace {

// Names start at index 1, and the entry for loading a file has a fixed index of its own.
NameList numbered_list() {
  NameList list;
  for (int i = 1; i <= kSavedNames; ++i) list[size_t(i)] = "n" + std::to_string(i) + ".tex";
  list[kLoadFileEntryIndex] = " --- load file ---";
  return list;
}

TEST(NameList, NewestNameGoesOnTopAndTheOldestDropsOut) {
  const NameList list = numbered_list();
  const NameList out = with_newest_name(list, "a-much-longer-name-than-thirty-characters.tex");
  EXPECT_EQ(out[1], "a-much-longer-name-than-thirty-characters.tex");  // kept whole
  for (int i = 2; i <= kSavedNames; ++i) EXPECT_EQ(out[size_t(i)], list[size_t(i - 1)]) << i;
  EXPECT_EQ(out[kLoadFileEntryIndex], " --- load file ---");
  // A name already in the list is added again.
  EXPECT_EQ(with_newest_name(list, "n5.tex")[6], "n5.tex");
  // The name that was fifth is now both first and sixth.
  EXPECT_EQ(with_newest_name(list, "n5.tex")[1], "n5.tex");
}

TEST(NameList, PreviousEntryMovesWithItsName) {
  // Entry 18 cannot move further down, and 19 does not move with the names.
  const int cases[][2] = {{1, 2}, {17, 18}, {18, 18}, {19, 19}};
  for (const auto& c : cases) EXPECT_EQ(prev_after_newest(c[0]), c[1]) << c[0];
}

TEST(NameList, CursorFileLineAndDefaultExtension) {
  // Both numbers are right-aligned in three columns.
  EXPECT_EQ(cursor_file_line(1, 19), "  1 19");
  EXPECT_EQ(cursor_file_line(12, 3), " 12  3");
  // A final dot already counts as an extension.
  const char* cases[][2] = {{"kap1", "kap1.tex"}, {"kap1.", "kap1."}, {"a.b", "a.b"}, {"dir/x", "dir/x.tex"}};
  for (const auto& c : cases) EXPECT_EQ(with_default_extension(c[0]), c[1]) << c[0];
}

}  // namespace
