#include "helpview/helpview.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "common/base/dos_error.h"
#include "common/encodings/codepage.h"
#include "helpview/help_file.h"
#include "helpview/help_menu.h"
#include "tests/support/scripted_keys.h"
#include "tests/unit/test_files.h"

namespace {

namespace fs = std::filesystem;

constexpr uint8_t on_black(int fg) { return uint8_t(fg); }
constexpr uint8_t kHighlight = 0x3E;  // yellow on cyan
constexpr uint8_t kTitle = 0x5F;      // white on magenta
constexpr uint8_t kKeyRow = 0x5E;     // yellow on magenta
constexpr uint8_t kMessage = 0x70;    // black on light grey

using test_files::TempDir;

// Writes latex.hlp into `dir` from lines given in UTF-8, each ended by CR LF.
void write_help(const TempDir& dir, const std::vector<std::string>& lines) {
  std::string bytes;
  // The conversion gives one byte per character, so line lengths and columns in the tests count
  // characters as the screen does, not UTF-8 bytes.
  for (const std::string& line : lines) bytes += codepage::utf8_to_kam(line) + "\r\n";
  test_files::write_bytes(dir.file("latex.hlp"), bytes);
}

// Plays a script and keeps the screen as it stood each time the program
// waited for a key, as the terminal would have shown it.
class RecordingKeys : public KeySource {
 public:
  // Holds a reference to the screen and not a copy, because read_code must see what the viewer has
  // drawn since the last key. The screen has to outlive this object.
  RecordingKeys(std::string_view script, const Screen& screen) : keys_(script), screen_(screen) {}
  // An extended key arrives as two codes, 0 and then the scan code. A frame is kept before the
  // first of them only, so a key gives one frame however many codes it has: for a cursor key the
  // first call stores the screen and returns 0, the second returns the scan code and stores
  // nothing.
  uint8_t read_code() override {
    if (!in_extended_key_) frames.push_back(screen_);
    const uint8_t c = keys_.read_code();
    // The flag is tested as well as the code, so that a second code that is itself 0 ends the pair
    // instead of starting another one.
    in_extended_key_ = c == 0 && !in_extended_key_;
    return c;
  }
  bool finished() const { return keys_.finished(); }
  std::vector<Screen> frames;

 private:
  ScriptedKeys keys_;
  const Screen& screen_;
  bool in_extended_key_ = false;
};

// The result of one run of the viewer. The final screen is kept beside the frames because the last
// key may still change it after the last frame was taken; all_keys_read tells whether the program
// stopped before the end of the script.
struct Session {
  Screen screen;
  std::vector<Screen> frames;  // frames[i]: the screen before key i was read
  bool all_keys_read = false;
};

Session run(std::string_view script, const std::string& dir, int rows = Screen::kRows) {
  Session r;
  r.screen.resize(rows);
  RecordingKeys keys(script, r.screen);
  run_helpview(r.screen, keys, dir);
  r.frames = keys.frames;
  r.all_keys_read = keys.finished();
  return r;
}

// The screen's bytes from (col, row) on, as UTF-8.
std::string text_at(const Screen& s, int col, int row, size_t len) {
  std::string kam;
  // The length counts screen cells, not UTF-8 bytes: "_F3 `a<->á" is 10 cells but 11 bytes.
  // Reading stops at the right edge, so a text that runs past column 80 comes back short.
  for (int c = col; c < col + int(len) && c <= Screen::kCols; ++c) kam += char(s.cell(c, row).ch);
  return codepage::kam_to_utf8(kam);
}

// Text written from (col, row) on in a window of columns left to right,
// following it onto the next rows as writing wraps.
std::string window_text(const Screen& s, int left, int right, int col, int row, size_t len) {
  std::string kam;
  // The first row starts at col, the following ones at the left edge. In a window from 11 to 61
  // with writing from column 13, the first row gives 49 cells and later rows 51. A text that would
  // run below the last screen row comes back short and fails the comparison.
  for (; kam.size() < len && row <= Screen::kRows; col = left, ++row)
    for (int c = col; c <= right && kam.size() < len; ++c) kam += char(s.cell(c, row).ch);
  return codepage::kam_to_utf8(kam);
}

// Returns all 80 cells in the code page, unconverted, so leftovers of an earlier screen behind a
// short text show up in a comparison with padded.
std::string row_bytes(const Screen& s, int row) {
  std::string kam;
  for (int c = 1; c <= Screen::kCols; ++c) kam += char(s.cell(c, row).ch);
  return kam;
}

// A row holding `text` followed by blanks.
std::string padded(std::string_view text) {
  // The text is cut before it is filled up, so the result is exactly one row wide even when the
  // text is longer.
  std::string row(text.substr(0, Screen::kCols));
  row.resize(Screen::kCols, ' ');
  return row;
}

// Compares character and attribute over the length of the item text; the cells after the text are
// not looked at. The cast to uint8_t is needed for items such as 56, whose last byte 0xA0 would be
// negative in a signed char.
bool item_drawn(const Screen& s, int k, uint8_t attr) {
  const MenuItem& item = menu_item(k);
  for (size_t i = 0; i < item.text.size(); ++i) {
    const Cell& c = s.cell(item_column(k) + int(i), item_row(k));
    if (c.ch != uint8_t(item.text[i]) || c.attr != attr) return false;
  }
  return true;
}

// The highlighted item, 0 when none is.
int highlighted_item(const Screen& s) {
  int found = 0;
  for (int k = 1; k <= kMenuItems; ++k)
    if (item_drawn(s, k, kHighlight)) {
      // A second highlighted item gives -1, which matches no item number, so an old highlight that
      // was not removed fails the test instead of hiding behind the first one.
      if (found) return -1;
      found = k;
    }
  return found;
}

const char* const kMissingDir = "/nonexistent/helpview";

TEST(HelpMenu, ItemsStandInFourColumnsOf21) {
  struct Case {
    int item, col, row;
  };
  for (const Case& c : {Case{1, 1, 3}, Case{21, 1, 23}, Case{22, 21, 3}, Case{42, 21, 23}, Case{43, 41, 3},
                        Case{63, 41, 23}, Case{64, 61, 3}, Case{84, 61, 23}}) {
    EXPECT_EQ(item_column(c.item), c.col) << "item " << c.item;
    EXPECT_EQ(item_row(c.item), c.row) << "item " << c.item;
  }
}

TEST(HelpMenu, HeadingsAreLightCyanAndSectionsAlternateGreyAndYellow) {
  const std::set<int> headings{1, 10, 19, 29, 39, 60, 67, 79};
  // Item 1 is a heading, so section is 0 before the first ordinary item is checked. Items 2 to 9
  // are then grey (7), 11 to 18 yellow (14), and so on.
  int section = -1;
  for (int k = 1; k <= kMenuItems; ++k) {
    if (headings.count(k)) {
      ++section;
      EXPECT_EQ(menu_item(k).colour, 11) << "item " << k;
    } else {
      EXPECT_EQ(menu_item(k).colour, section % 2 ? 14 : 7) << "item " << k;
    }
  }
}

TEST(HelpMenu, ItemTextsKeepTheirBytes) {
  EXPECT_EQ(menu_item(1).text, "***POHYB CURZORA**");
  EXPECT_EQ(menu_item(30).text, "^a=\\alpha ^b=\\beta");
  // The letter á is checked two ways: here through the converter, and in item 56 as the raw byte
  // 0xA0.
  EXPECT_EQ(menu_item(55).text, codepage::utf8_to_kam("F7/^F3 a<->A  8<->á"));
  EXPECT_EQ(menu_item(56).text, "_F3 `a<->\xA0");
  EXPECT_EQ(menu_item(58).text, "^\\ spoj riadky");
  EXPECT_EQ(menu_item(84).text, "F4   podla pismena");
}

TEST(HelpMenu, SelectionMovesAndWrapsAround) {
  struct Case {
    int from;
    uint8_t scan;
    int to;
  };
  const Case cases[] = {
      {21, scan::kDown, 22}, {22, scan::kUp, 21},   {5, scan::kLeft, 68}, {68, scan::kRight, 5}, {30, scan::kLeft, 9},
      {9, scan::kRight, 30}, {40, scan::kEnd, 84},  {84, scan::kDown, 1}, {1, scan::kUp, 84},    {50, scan::kHome, 1},
      {42, scan::kDown, 43}, {64, scan::kRight, 1}, {40, scan::f(1), 40}, {40, scan::kPgDn, 40},
  };
  for (const Case& c : cases)
    EXPECT_EQ(move_selection(c.from, c.scan), c.to) << "from " << c.from << " scan " << int(c.scan);
}

TEST(Helpview, DrawsTheMenu) {
  TempDir dir;
  const Session r = run("q", dir.path());
  const Screen& s = r.screen;

  EXPECT_EQ(row_bytes(s, 1), padded(kHelpTitle));
  EXPECT_LE(kHelpTitle.size(), 80u);
  EXPECT_EQ(row_bytes(s, 2), padded("  _ pred znakom=alt,   ^=control,   $=shift    (podrobne v subore LaTeX.hlp)"));
  for (int row : {1, 2})
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(s.cell(c, row).attr, kTitle) << c << "," << row;

  EXPECT_EQ(highlighted_item(s), 1);
  for (int k = 2; k <= kMenuItems; ++k) EXPECT_TRUE(item_drawn(s, k, on_black(menu_item(k).colour))) << "item " << k;

  for (int row = 3; row <= 23; ++row)
    for (int c : {20, 40, 60}) {
      EXPECT_EQ(s.cell(c, row).ch, 179) << c << "," << row;
      EXPECT_EQ(s.cell(c, row).attr, 0x07) << c << "," << row;
    }
  // The rest of each row is blank on black, whatever stood there before.
  EXPECT_EQ(s.cell(80, 3).ch, ' ');
  EXPECT_EQ(s.cell(80, 3).attr & 0x70, 0);

  EXPECT_EQ(row_bytes(s, 24),
            padded(" esc = konec helpu       \x18\x1D\x19 home end = pohyb        enter = vyber polozky"));
  for (int c = 1; c <= 80; ++c) ASSERT_EQ(s.cell(c, 24).attr, kKeyRow) << c;

  // Row 25 stays as the terminal had it.
  for (int c = 1; c <= 80; ++c) EXPECT_FALSE(s.written(c, 25)) << c;
}

// In a window of 24 rows an entry's status row is the 23rd, and the
// menu's key row under it is cleared.
TEST(Helpview, AnEntryFitsAWindowOf24Rows) {
  TempDir dir;
  write_help(dir, {"***POHYB CURZORA**", "text"});
  const Session r = run("<Enter><Esc>q", dir.path(), 24);
  ASSERT_GE(r.frames.size(), 2u);
  const Screen& entry = r.frames[1];
  EXPECT_EQ(entry.rows(), 24);
  EXPECT_NE(entry.row_text(23).find(" esc = konec citania helpu"), std::string::npos) << entry.row_text(23);
  EXPECT_EQ(entry.row_text(24), std::string(80, ' '));
}

TEST(Helpview, HighlightFollowsTheCursorKeys) {
  TempDir dir;
  const Session r = run("<Down><Down><Right><Left><Left><End><Down><Up><Home><PgDn><F1>q", dir.path());
  std::vector<int> selected;
  for (const Screen& frame : r.frames) selected.push_back(highlighted_item(frame));
  // One entry for each key including the final q. The second Left goes from 3 to 3 - 21 + 84 = 66;
  // PgDn and F1 leave item 1 selected and do not end the program.
  EXPECT_EQ(selected, (std::vector<int>{1, 2, 3, 24, 3, 66, 84, 1, 84, 1, 1, 1}));
  // Item 3 was highlighted twice on the way and must have its own grey back.
  EXPECT_TRUE(item_drawn(r.screen, 3, on_black(7)));
  EXPECT_TRUE(r.all_keys_read);
}

TEST(Helpview, AnyNonExtendedKeyButEnterEndsAtOnce) {
  TempDir dir;
  write_help(dir, {"***POHYB CURZORA**", "text"});
  // The Enter behind the key is a trap: if the first key were ignored, Enter would open the entry
  // of item 1 and a second frame would appear. One frame and an unread Enter prove that the
  // program ended at the first key.
  for (const char* script : {"q<Enter>", " <Enter>", "<Esc><Enter>", "<Tab><Enter>", "<C-\\><Enter>"}) {
    const Session r = run(script, dir.path());
    EXPECT_EQ(r.frames.size(), 1u) << script;
    EXPECT_FALSE(r.all_keys_read) << script;
    EXPECT_EQ(highlighted_item(r.screen), 1) << script;
  }
}

// Item 22 with look-alike lines before its real heading, then 30 lines.
std::vector<std::string> help_with_item_22() {
  std::vector<std::string> lines{"uvod", "_p   copy + (_-) ", " _p   copy + (_-)", "_p   copy +", "_p   copy + (_-)"};
  for (int i = 1; i <= 30; ++i) lines.push_back("riadok " + std::to_string(i));
  lines.push_back("_h   smer hore");
  return lines;
}

TEST(Helpview, LookupShowsTheEntryAndScrollsLineByLine) {
  TempDir dir;
  write_help(dir, help_with_item_22());
  const Session r = run("<Right><Enter><Down><Down><Left><Esc>q", dir.path());
  ASSERT_EQ(r.frames.size(), 7u);

  // Right moves from item 1 to 22 and Enter opens the entry, so the frame before the third key is
  // the first page.
  const Screen& shown = r.frames[2];
  EXPECT_EQ(row_bytes(shown, 1), padded(kHelpTitle));
  EXPECT_EQ(row_bytes(shown, 2), padded("_p   copy + (_-)"));
  for (int row = 3; row <= 23; ++row) {
    EXPECT_EQ(row_bytes(shown, row), padded("riadok " + std::to_string(row - 2))) << row;
    EXPECT_EQ(shown.cell(1, row).attr, 0x07) << row;
    EXPECT_EQ(shown.cell(80, row).attr, 0x07) << row;
  }
  const std::string status = padded(" esc = konec citania helpu                \x19 = pohyb");
  EXPECT_EQ(row_bytes(shown, 24), status);
  EXPECT_EQ(shown.cell(80, 24).attr, kKeyRow);
  EXPECT_EQ(shown.cursor_col(), 80);
  EXPECT_EQ(shown.cursor_row(), 24);

  // The first Down brings the 22nd line after the heading; the screen moves
  // up by one row.
  const Screen& once = r.frames[3];
  EXPECT_EQ(row_bytes(once, 1), padded("_p   copy + (_-)"));
  EXPECT_EQ(row_bytes(once, 22), padded("riadok 21"));
  // The old status row has moved up into row 23, so the new line must cover it to the last column;
  // comparing the whole row shows that nothing of it is left.
  EXPECT_EQ(row_bytes(once, 23), padded("riadok 22"));
  EXPECT_EQ(row_bytes(once, 24), status);
  EXPECT_EQ(row_bytes(once, 25), padded(""));
  EXPECT_EQ(once.cursor_col(), 80);
  EXPECT_EQ(once.cursor_row(), 24);

  const Screen& twice = r.frames[4];
  EXPECT_EQ(row_bytes(twice, 1), padded("riadok 1"));
  EXPECT_EQ(row_bytes(twice, 23), padded("riadok 23"));
  // Other keys do nothing in the pager.
  EXPECT_EQ(row_bytes(r.frames[5], 23), padded("riadok 23"));
  EXPECT_EQ(row_bytes(r.frames[5], 1), padded("riadok 1"));

  // Esc brings the menu back, redrawn, with the selection kept.
  const Screen& menu = r.frames[6];
  EXPECT_EQ(row_bytes(menu, 1), padded(kHelpTitle));
  EXPECT_EQ(menu.cell(1, 1).attr, kTitle);
  EXPECT_EQ(highlighted_item(menu), 22);
  for (int k = 1; k <= kMenuItems; ++k)
    if (k != 22) {
      EXPECT_TRUE(item_drawn(menu, k, on_black(menu_item(k).colour))) << "item " << k;
    }
  EXPECT_EQ(menu.cell(40, 12).ch, 179);
  // Eighteen characters are enough to tell the two status rows apart, as the pager's has "citania"
  // where this one has "helpu".
  EXPECT_EQ(row_bytes(menu, 24).substr(0, 18), " esc = konec helpu");
  EXPECT_TRUE(r.all_keys_read);
}

TEST(Helpview, ShortEntryLeavesEmptyRowsAndDownBringsEmptyLines) {
  TempDir dir;
  write_help(dir, {"**VYPIS FORMUL**", "jedna", "dva", "tri"});
  // Item 79 is six above item 1, the list wrapping round.
  const Session r = run("<Up><Up><Up><Up><Up><Up><Enter><Down><Esc>q", dir.path());
  ASSERT_EQ(r.frames.size(), 10u);
  EXPECT_EQ(highlighted_item(r.frames[6]), 79);
  const Screen& shown = r.frames[7];
  EXPECT_EQ(row_bytes(shown, 2), padded("**VYPIS FORMUL**"));
  EXPECT_EQ(row_bytes(shown, 5), padded("tri"));
  // The entry is the end of the file, so the remaining rows must be blanked; the menu stood there
  // a moment before.
  for (int row = 6; row <= 23; ++row) {
    EXPECT_EQ(row_bytes(shown, row), padded("")) << row;
    EXPECT_EQ(shown.cell(1, row).attr, 0x07) << row;
  }
  // Down goes on past the end of the file: the text moves up a row, "tri" from 5 to 4, and an
  // empty line comes in.
  const Screen& down = r.frames[8];
  EXPECT_EQ(row_bytes(down, 4), padded("tri"));
  EXPECT_EQ(row_bytes(down, 23), padded(""));
  EXPECT_EQ(row_bytes(down, 24).substr(0, 26), " esc = konec citania helpu");
  EXPECT_EQ(highlighted_item(r.screen), 79);
}

TEST(Helpview, ItemWithTheLetterAAcuteIsFound) {
  TempDir dir;
  write_help(dir, {"_F3 `a<->a", "nie toto", "_F3 `a<->á", "Alt+F3 mení `a na á"});
  // Item 56 is 13 rows below item 43, the top of the third column.
  const Session r =
      run("<Home><Right><Right><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
          "<Down><Down><Down><Enter><Esc>q",
          dir.path());
  const Screen& shown = r.frames[r.frames.size() - 2];
  EXPECT_EQ(text_at(shown, 1, 2, 10), "_F3 `a<->á");
  EXPECT_EQ(text_at(shown, 1, 3, 19), "Alt+F3 mení `a na á");
}

TEST(Helpview, MissingHelpFileIsReportedAndTheMenuComesBack) {
  TempDir dir;
  fs::create_directory(dir.path() + "/latex.hlp");  // a directory is no help file
  struct Case {
    std::string dir, name;
  };
  const Case cases[] = {{kMissingDir, std::string(kMissingDir) + "/latex.hlp"},
                        {std::string(kMissingDir) + "/", std::string(kMissingDir) + "/latex.hlp"},
                        {dir.path(), dir.path() + "/latex.hlp"}};
  for (const Case& c : cases) {
    // The key that closes the window is read whole: F1's scan code would
    // otherwise end the program.
    const Session r = run("<Enter><F1><Down>q", c.dir);
    ASSERT_EQ(r.frames.size(), 4u) << c.dir;
    const Screen& msg = r.frames[1];
    const std::string line = "subor    " + c.name + "   sa nenasiel";
    EXPECT_EQ(window_text(msg, 11, 61, 13, 12, line.size()), line) << c.dir;
    EXPECT_EQ(text_at(msg, 13, 14, 28), "               stlac klavesu");
    for (auto [col, row] : {std::pair{11, 10}, {61, 10}, {11, 17}, {61, 17}, {12, 12}})
      EXPECT_EQ(msg.cell(col, row).attr, kMessage) << col << "," << row;
    EXPECT_NE(msg.cell(10, 10).attr, kMessage);
    EXPECT_NE(msg.cell(62, 17).attr, kMessage);
    EXPECT_TRUE(item_drawn(msg, 16, on_black(menu_item(16).colour)));

    const Screen& menu = r.frames[2];
    for (int k = 2; k <= kMenuItems; ++k)
      EXPECT_TRUE(item_drawn(menu, k, on_black(menu_item(k).colour))) << "item " << k;
    EXPECT_EQ(menu.cell(20, 12).ch, 179);
    EXPECT_EQ(highlighted_item(menu), 1);
    EXPECT_EQ(highlighted_item(r.screen), 2);
    EXPECT_TRUE(r.all_keys_read);
  }
}

TEST(Helpview, ItemMissingFromTheHelpFileIsReported) {
  TempDir dir;
  write_help(dir, {"**POHYB CURZORA**", "***POHYB CURZORA** ", "ine"});
  // A plain key closes this window. The x would end the program in the menu, so the Down after it
  // being obeyed shows that the x was used up here.
  const Session r = run("<Enter>x<Down>q", dir.path());
  ASSERT_EQ(r.frames.size(), 4u);
  const Screen& msg = r.frames[1];
  EXPECT_EQ(text_at(msg, 8, 12, 53), "retazec -->***POHYB CURZORA**<-- sa nenasiel v subore");
  const std::string name = dir.path() + "/latex.hlp";
  EXPECT_EQ(window_text(msg, 6, 66, 28, 13, name.size()), name);
  EXPECT_EQ(text_at(msg, 8, 14, 52), "mozes to tam ulozit a potom aj tato polozka bude ok!");
  EXPECT_EQ(text_at(msg, 8, 16, 28), "               stlac klavesu");
  for (auto [col, row] : {std::pair{6, 10}, {66, 10}, {6, 18}, {66, 18}})
    EXPECT_EQ(msg.cell(col, row).attr, kMessage) << col << "," << row;
  EXPECT_NE(msg.cell(5, 10).attr, kMessage);
  EXPECT_NE(msg.cell(6, 19).attr, kMessage);

  EXPECT_EQ(highlighted_item(r.frames[2]), 1);
  EXPECT_EQ(highlighted_item(r.screen), 2);
  EXPECT_TRUE(r.all_keys_read);
}

// The directory comes from the command line in UTF-8; the messages show it
// in the screen's code page, its national letters as letters.
TEST(Helpview, DirectoryWithNationalLettersShowsInTheMessages) {
  TempDir base;
  const std::string dir = base.path() + "/čaj";
  fs::create_directory(dir);
  std::ofstream(dir + "/latex.hlp", std::ios::binary) << "ine\r\n";

  const Session missing_file = run("<Enter>xq", dir + "/nič");
  const std::string line = "subor    " + dir + "/nič/latex.hlp   sa nenasiel";
  // The length comes from the converted text, because č takes two bytes in UTF-8 but a single cell
  // on the screen.
  EXPECT_EQ(window_text(missing_file.frames[1], 11, 61, 13, 12, codepage::utf8_to_kam(line).size()), line);

  const Session missing_entry = run("<Enter>xq", dir);
  const std::string name = dir + "/latex.hlp";
  EXPECT_EQ(window_text(missing_entry.frames[1], 6, 66, 28, 13, codepage::utf8_to_kam(name).size()), name);
}

TEST(Helpview, LongLinesAreCutAndTheFollowingLinesStayRight) {
  TempDir dir;
  const std::string heading = "***POHYB CURZORA**";
  const std::string long_line(300, 'a');
  // A long line whose tail is the heading must not be taken for it.
  write_help(dir, {std::string(255, 'x') + heading, "zle", heading, long_line, "po dlhom", std::string(80, 'b'),
                   std::string(81, 'c')});
  const Session r = run("<Enter><Esc>q", dir.path());
  const Screen& shown = r.frames[1];
  EXPECT_EQ(row_bytes(shown, 2), padded(heading));
  EXPECT_EQ(row_bytes(shown, 3), std::string(80, 'a'));
  EXPECT_EQ(row_bytes(shown, 4), padded("po dlhom"));
  EXPECT_EQ(row_bytes(shown, 5), std::string(80, 'b'));
  EXPECT_EQ(row_bytes(shown, 6), std::string(80, 'c'));
  EXPECT_EQ(row_bytes(shown, 7), padded(""));
  EXPECT_EQ(row_bytes(shown, 1), padded(kHelpTitle));
  EXPECT_EQ(row_bytes(shown, 24).substr(0, 26), " esc = konec citania helpu");
}

TEST(Helpview, LongLinesInThePagerScrollOneRowEach) {
  TempDir dir;
  std::vector<std::string> lines{"***POHYB CURZORA**"};
  for (int i = 1; i <= 21; ++i) lines.push_back("riadok " + std::to_string(i));
  lines.push_back(std::string(80, 'b'));
  lines.push_back(std::string(300, 'c'));
  lines.push_back("koniec");
  write_help(dir, lines);
  const Session r = run("<Enter><Down><Down><Down><Esc>q", dir.path());
  // The frame after three Downs: the 80 b's, the cut 300 c's and "koniec" came in one row each,
  // which puts "riadok 21" in row 20.
  const Screen& s = r.frames[4];
  EXPECT_EQ(row_bytes(s, 20), padded("riadok 21"));
  EXPECT_EQ(row_bytes(s, 21), std::string(80, 'b'));
  EXPECT_EQ(row_bytes(s, 22), std::string(80, 'c'));
  EXPECT_EQ(row_bytes(s, 23), padded("koniec"));
  EXPECT_EQ(row_bytes(s, 24).substr(0, 26), " esc = konec citania helpu");
  EXPECT_EQ(row_bytes(s, 25), padded(""));
}

TEST(HelpFile, LinesAreReadUpTo255Characters) {
  TempDir dir;
  std::ofstream(dir.path() + "/latex.hlp", std::ios::binary) << "hlava\n"
                                                             << std::string(300, 'a') << "\r\n"
                                                             << std::string(255, 'b') << "\rdalsi";
  HelpFile f;
  ASSERT_TRUE(f.open(dir.path() + "/latex.hlp"));
  ASSERT_TRUE(f.find_entry("hlava"));
  EXPECT_EQ(f.next_line(), std::string(255, 'a'));
  EXPECT_EQ(f.next_line(), std::string(255, 'b'));
  EXPECT_EQ(f.next_line(), "dalsi");
  EXPECT_EQ(f.next_line(), "");
  EXPECT_FALSE(f.find_entry("hlava"));
}

TEST(Helpview, ReadErrorInTheHelpFileEndsWithTheRunTimeError) {
  TempDir dir;
  // Reading a process's memory at offset 0 fails with an I/O error.
  fs::create_symlink("/proc/self/mem", dir.path() + "/latex.hlp");
  Screen s;
  ScriptedKeys keys("<Enter>q");
  // Unlike a missing file, which gives a message and the menu again, a failed read leaves
  // run_helpview as an exception.
  try {
    run_helpview(s, keys, dir.path());
    FAIL() << "no run-time error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code, 100);
    EXPECT_EQ(runtime_error_report(e), "Runtime error 100 at help.");
  }
}

}  // namespace
