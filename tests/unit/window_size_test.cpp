// A screen of the terminal's rows: the editor's text window, status row
// and dialogs follow a window of 24, 25 or 40 rows, and a window that
// changes while the editor types or a dialog waits is drawn anew.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "common/terminal/key_source.h"
#include "common/terminal/screen.h"
#include "editor/core/display.h"
#include "editor/core/document_loader.h"
#include "editor/core/startup.h"
#include "editor/top/main_loop.h"
#include "tests/unit/editor_files.h"

namespace {

using namespace editor_files;

TEST(ScreenRows, AResizedScreenHasItsRowsAndForgetsTheRest) {
  Screen s;
  EXPECT_EQ(s.rows(), 25);
  s.goto_xy(1, 25);
  s.write("status");
  s.resize(40);
  EXPECT_EQ(s.rows(), 40);
  s.window(1, 2, 80, 40);
  EXPECT_EQ(s.win_bottom(), 40);
  s.goto_xy(7, 39);
  s.resize(24);
  EXPECT_EQ(s.win_bottom(), 24) << "a window that no longer fits becomes the whole screen";
  EXPECT_EQ(s.cursor_col(), 7);
  EXPECT_EQ(s.cursor_row(), 24);
  s.resize(25);
  EXPECT_FALSE(s.written(1, 25)) << "a row that went away comes back unwritten";
  s.resize(3);
  EXPECT_EQ(s.rows(), Screen::kMinRows);
  s.resize(1000);
  EXPECT_EQ(s.rows(), Screen::kMaxRows);
}

// Keys as the terminal's key source gives them: at chosen keys the window
// changes first, as a terminal that was resized, with the key of it.
class KeysWithResizes : public KeySource {
 public:
  KeysWithResizes(Screen& screen, std::string_view script) : screen_(screen), keys_(script) {}
  void resize_before(size_t key, int rows) { resizes_.push_back({key, rows}); }
  uint8_t read_code() override {
    if (!pending_.empty()) {
      const uint8_t code = pending_.front();
      pending_.pop_front();
      return code;
    }
    if (!resizes_.empty() && resizes_.front().first == read_) {
      screen_.resize(resizes_.front().second);
      resizes_.pop_front();
      pending_.push_back(scan::kResize);
      return 0;
    }
    const uint8_t code = keys_.read_code();
    if (code != 0) ++read_;
    return code;
  }

 private:
  Screen& screen_;
  ScriptedKeys keys_;
  std::deque<std::pair<size_t, int>> resizes_;
  std::deque<uint8_t> pending_;
  size_t read_ = 0;
};

class WindowSize : public InScratchDir {
 protected:
  void SetUp() override {
    InScratchDir::SetUp();
    std::vector<std::string> lines;
    for (int i = 1; i <= 60; ++i) lines.push_back("riadok " + std::to_string(i));
    write_lines("dlhy.tex", lines);
  }
  // The rows of the text window show the lines they stand for, and the
  // last row is the status row with the cursor's line.
  static std::string screen_fault(const Editor& ed) {
    const int rows = ed.screen.rows();
    for (int r = 1; r <= rows - 2; ++r) {
      const int line = ed.view.cur_line - ed.view.scr_row + r;
      const std::string want = line >= 1 && line <= ed.doc.line_count ? ed.doc.line_table[line].str() : "";
      const std::string shown = ed.screen.row_text(r + 1).substr(0, want.size());
      if (shown != want) return "row " + std::to_string(r + 1) + " shows '" + shown + "', not '" + want + "'";
      if (ed.screen.row_text(r + 1).find_first_not_of(' ', want.size()) != std::string::npos)
        return "row " + std::to_string(r + 1) + " has more than line " + std::to_string(line);
    }
    const std::string status = ed.screen.row_text(rows);
    if (status.find("dlhy.tex") == std::string::npos || std::stoi(status.substr(0, 5)) != ed.view.cur_line)
      return "no status row at row " + std::to_string(rows) + ": " + status;
    if (ed.screen.row_text(1).find("^F1help") != 0) return "no key-help line";
    return "";
  }
};

TEST_F(WindowSize, TypingAndPagingFollowTheWindowAsItChanges) {
  Screen screen;
  KeysWithResizes keys(screen, "abc<PgUp>def<Up><Up>gh<PgDn>i");
  keys.resize_before(2, 24);  // between "ab" and "c"
  keys.resize_before(7, 40);  // after "def"
  keys.resize_before(9, 25);
  Editor ed(screen, keys);
  ASSERT_TRUE(start_editor(ed, {"dlhy.tex", "f.frm"}));
  ASSERT_TRUE(document_load_cycle(ed));
  for (int key = 1;; ++key) {
    try {
      main_loop_pass(ed);
    } catch (const KeysExhausted&) {
      break;
    }
    ASSERT_LE(ed.view.scr_row, text_rows(ed)) << "key " << key;
    ASSERT_EQ(screen.cursor_row(), ed.view.scr_row + 1) << "key " << key;
    ASSERT_EQ(screen_fault(ed), "") << "key " << key << " at " << screen.rows() << " rows";
  }
  EXPECT_EQ(screen.rows(), 25);
  EXPECT_EQ(ed.doc.line_table[60].str(), "abcriadok 60") << "typing goes on at the cursor";
}

// A window changed while a dialog (Alt+G's line prompt) waits: the dialog
// passes the key over, and the editor draws the screen anew once it ends.
TEST_F(WindowSize, AWindowChangedInADialogIsDrawnAnewAfterIt) {
  Screen screen;
  KeysWithResizes keys(screen, "<A-g>1<Esc>x");
  keys.resize_before(1, 24);  // with the prompt up
  Editor ed(screen, keys);
  ASSERT_TRUE(start_editor(ed, {"dlhy.tex", "f.frm"}));
  ASSERT_TRUE(document_load_cycle(ed));
  main_loop_pass(ed);  // Alt+G, the change, "1", Esc
  EXPECT_EQ(screen.rows(), 24);
  EXPECT_EQ(screen_fault(ed), "");
  main_loop_pass(ed);
  EXPECT_EQ(screen_fault(ed), "");
}

}  // namespace
