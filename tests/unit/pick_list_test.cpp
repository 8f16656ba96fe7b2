#include "editor/navigation/pick_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/terminal/key_source.h"
#include "tests/unit/test_files.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The ending must be exactly .tex in any case, and a name that starts with a dot is left out even
// with that ending. Control characters such as ESC, DEL or a line feed rule a name out, since it
// is shown on the terminal; bytes above 0x7F such as 0x9F are allowed.
TEST(PickList, ListsTexNamesInAnyCaseWithPrintableCharactersOnly) {
  const struct {
    const char* name;
    bool listed;
  } cases[] = {
      {"a.tex", true},
      {"DOC.TEX", true},
      {"x.Tex", true},
      {"rada 1.tex", true},
      {"\x9f"
       "iarka.tex",
       true},  // a national letter is printable
      {".tex", false},
      {".hidden.tex", false},
      {"a.texx", false},
      {"a.te", false},
      {"a.tex.bak", false},
      {"bad\x1b[2J.tex", false},
      {"del\x7f.tex", false},
      {"new\nline.tex", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_listed_name(c.name), c.listed) << c.name;
}

// The order within one letter is part of the expected result, so a stable library sort would fail
// here: it would leave b1 before b2 in the fourth case. Names that start with no letter rank as
// equals, which is why _x.tex stays ahead of 1.tex once b.tex has changed places with 1.tex.
TEST(PickList, SortsByFirstLetterAsTheSwapsDo) {
  const struct {
    Names in, out;
  } cases[] = {
      {{"c.tex", "b.tex", "a.tex"}, {"a.tex", "b.tex", "c.tex"}},
      // Either case; anything but a letter goes last.
      {{"1.tex", "b.tex", "_x.tex", "A.tex"}, {"A.tex", "b.tex", "_x.tex", "1.tex"}},
      {{"z.tex", "a1.tex", "a2.tex"}, {"a1.tex", "a2.tex", "z.tex"}},
      // Within one letter the swaps decide: "a.tex" swaps places with
      // "b1.tex", which then follows "b2.tex".
      {{"b1.tex", "b2.tex", "a.tex"}, {"a.tex", "b2.tex", "b1.tex"}},
      {{"b.tex", "a1.tex", "c.tex", "a2.tex"}, {"a1.tex", "a2.tex", "b.tex", "c.tex"}},
      {{"notfound.tex"}, {"notfound.tex"}},
  };
  for (const auto& c : cases) {
    Names names = c.in;
    sort_by_first_letter(names);
    EXPECT_EQ(names, c.out) << c.in.front();
  }
}

// Up and Down wrap round at the ends, while Left and Right go one column of 23 entries and stop at
// the first or last: 30 goes to 7, 23 would reach 0 and becomes 1, 90 would reach 113 and becomes
// 100. Other keys leave the entry as it is.
TEST(PickList, HighlightMoves) {
  const struct {
    int entry, count;
    uint8_t key;
    int to;
  } cases[] = {
      {5, 100, scan::kHome, 1},    {5, 100, scan::kEnd, 100},    {1, 100, scan::kUp, 100},
      {7, 100, scan::kUp, 6},      {100, 100, scan::kDown, 1},   {7, 100, scan::kDown, 8},
      {23, 100, scan::kLeft, 1},   {1, 100, scan::kLeft, 1},     {30, 100, scan::kLeft, 7},
      {24, 100, scan::kLeft, 1},   {90, 100, scan::kRight, 100}, {77, 100, scan::kRight, 100},
      {10, 100, scan::kRight, 33}, {1, 1, scan::kDown, 1},       {1, 1, scan::kUp, 1},
      {4, 100, scan::kPgDn, 4},    {4, 100, scan::kDel, 4},
  };
  for (const auto& c : cases) EXPECT_EQ(pick_move(c.entry, c.count, c.key), c.to) << c.entry << " key " << int(c.key);
}

// Columns start 13 apart and fill downwards: entry 47 has 46 before it, two full columns, so it
// stands at column 1 + 2 * 13 = 27, row 1. Entry 138 = 6 * 23 is the last place.
TEST(PickList, SixColumnsOfTwentyThree) {
  const struct {
    int entry, col, row;
  } cases[] = {{1, 1, 1}, {23, 1, 23}, {24, 14, 1}, {47, 27, 1}, {116, 66, 1}, {138, 66, 23}};
  for (const auto& c : cases) {
    const PickPlace at = pick_place(c.entry);
    EXPECT_EQ(at.col, c.col) << c.entry;
    EXPECT_EQ(at.row, c.row) << c.entry;
  }
}

class PickListDirectory : public ::testing::Test {
 protected:
  void file(const std::string& name) { test_files::write_bytes(dir.file(name), "x\r\n"); }
  test_files::TempDir dir;
};

TEST_F(PickListDirectory, FindsRegularTexFilesOnly) {
  file("a.tex");
  file("B.TEX");
  file("notes.txt");
  fs::create_directory(dir.file("chapter.tex"));
  // The target is relative to the link's own directory, so this link leads to a regular file and
  // is listed under its own name; the dangling one leads nowhere and is not.
  fs::create_symlink("a.tex", dir.file("link.tex"));
  fs::create_symlink("missing.tex", dir.file("dangling.tex"));
  Names names = find_tex_files(dir.path());
  // A directory is read in no fixed order. Sorting by bytes puts capitals first, hence B.TEX
  // before a.tex.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Names{"B.TEX", "a.tex", "link.tex"}));
}

TEST_F(PickListDirectory, StopsAtTheListsSizeAndStandsInForAnEmptyOne) {
  EXPECT_EQ(find_tex_files(dir.path()), (Names{"notfound.tex"}));
  EXPECT_EQ(find_tex_files(dir.path() + "/gone"), (Names{"notfound.tex"}));
  // The number of files must stay above kPickListMax, or the limit is not reached.
  for (int i = 0; i < 150; ++i) file("f" + std::to_string(i) + ".tex");
  EXPECT_EQ(find_tex_files(dir.path()).size(), size_t(kPickListMax));
}

}  // namespace
