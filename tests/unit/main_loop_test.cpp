/*
 * Feeds scripted keys to the editor's main loop and checks the cursor, status row, lines and saved
 * files afterwards. Most tests step main_loop_pass by hand: a pass first deals with a due autosave
 * or a line warning and then reads and runs its key. One test calls run_main_loop instead, to see
 * it return by itself. Tests that save use the scratch directory fixture, because they name the
 * document by the relative path doc.tex.
 */
#include "editor/top/main_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/encodings/codepage.h"
#include "editor_files.h"
#include "editor_fixture.h"

namespace {

// Runs one pass for every key of the script.
void run_passes(TestEditor& t) {
  while (!t.keys.finished()) main_loop_pass(t.ed);
}

// Cells and cursor both count, so a key that only moved the cursor still makes two screens differ.
// Columns and rows are numbered from 1.
bool same_screen(const Screen& a, const Screen& b) {
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      if (!(a.cell(c, r) == b.cell(c, r))) return false;
  return a.cursor_col() == b.cursor_col() && a.cursor_row() == b.cursor_row();
}

TEST(MainLoop, KeysRunTheirOperations) {
  struct Case {
    const char* keys;
    int line, row, col;
    const char* mode_fields;  // status row columns 61 to 73
  };
  const Case cases[] = {
      {"<Down><Down><End>", 3, 3, 3, "dc of eng ins"},         {"<PgDn><Up><Home>", 23, 22, 1, "dc of eng ins"},
      {"<C-End><C-Home><Right>", 1, 1, 2, "dc of eng ins"},    {"<A-e>", 2, 2, 1, "dc of eng ins"},
      {"<Ins><C-F10><A-F6><A-F10>", 1, 1, 1, "dd on rus rep"}, {"<F10>", 1, 1, 1, "dc of slo ins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TestEditor t(40, c.keys);
    t.ed.modes.math_layout = 1;
    redraw_text(t.ed);
    update_status_name(t.ed);
    run_passes(t);
    EXPECT_EQ(t.ed.view.cur_line, c.line);
    EXPECT_EQ(t.ed.view.scr_row, c.row);
    EXPECT_EQ(t.screen.where_x(), c.col);
    EXPECT_EQ(t.status(61, 73), c.mode_fields);
  }
}

TEST(MainLoop, UnboundKeysDoNothing) {
  const std::string scripts[] = {"<A-F1>",
                                 "<S-F1>",
                                 "<S-F3>",
                                 "<S-F9>",
                                 std::string(1, char(29)),
                                 std::string(1, char(30)),
                                 std::string(1, char(31)),
                                 codepage::kam_to_utf8("\xff")};
  for (const std::string& script : scripts) {
    SCOPED_TRACE(script);
    TestEditor t(40, script);
    t.place(10, 10, 2);
    redraw_text(t.ed);
    update_status_name(t.ed);
    const Screen before = t.screen;
    // A single pass has to use up the whole script, so that no code of an unbound key is left over
    // to be taken for the next key.
    main_loop_pass(t.ed);
    EXPECT_TRUE(t.keys.finished());
    EXPECT_TRUE(same_screen(t.screen, before));
    EXPECT_EQ(t.ed.view.cur_line, 10);
    EXPECT_EQ(t.ed.modes.kb_layout, 2);
    EXPECT_FALSE(t.ed.doc.modified);
  }
}

TEST(MainLoop, TypedKeysGoThroughTheLayout) {
  struct Case {
    const char* keys;
    int layout;
    const char* typed;
  };
  const Case cases[] = {
      {"q", 4, "-"},  // kb1 maps q to "-", which types itself
      {"q", 2, "q"},
      {"5", 3, "{\\TZ}"},
      {"<A-5>", 3, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TestEditor t(1, c.keys);
    // The only line is emptied first, so afterwards it holds just what the key typed.
    t.ed.doc.line_table[1] = "";
    std::string kb1;
    // The table has one character for each code from 32 to 126, 95 in all. Every code maps to
    // itself except q, code 113, whose entry at index 81 is "-".
    for (int code = 32; code <= 126; ++code) kb1 += char(code == 'q' ? '-' : code);
    t.ed.formulas.kb1_table = kb1;
    t.ed.modes.kb_layout = c.layout;
    main_loop_pass(t.ed);
    EXPECT_EQ(t.ed.doc.line_table[1].str(), c.typed);
  }
}

class MainLoopFiles : public editor_files::InScratchDir {};

// F5 is the leaving key: it has to stop the loop, save the document and set next_action to 1.
TEST_F(MainLoopFiles, RunsUntilALeavingKey) {
  TestEditor t(30, "<Down><Down><F5>");
  t.ed.doc.name = "doc.tex";
  run_main_loop(t.ed);
  EXPECT_TRUE(t.ed.session.ending);
  EXPECT_TRUE(t.keys.finished());
  EXPECT_EQ(t.ed.view.cur_line, 3);
  EXPECT_EQ(t.ed.session.next_action, 1);
  EXPECT_EQ(editor_files::read_lines("doc.tex").front(), "L1");
}

TEST_F(MainLoopFiles, SavesAutomaticallyBeforeReadingTheKey) {
  struct Case {
    int keys_since_save;
    bool saved;
  };
  for (const Case c : {Case{999, false}, Case{1000, true}, Case{1002, true}}) {
    SCOPED_TRACE(c.keys_since_save);
    // The cases share one directory, so a file saved by the 1000 case would otherwise let the 1002
    // case pass without saving.
    std::filesystem::remove("doc.tex");
    TestEditor t(30, "<Down>");
    t.ed.doc.name = "doc.tex";
    t.ed.doc.keys_since_save = c.keys_since_save;
    main_loop_pass(t.ed);
    EXPECT_EQ(std::filesystem::exists("doc.tex"), c.saved);
    // A cursor key does not add to the count: 999 is still 999 after <Down>, and the 0 set by a
    // save stays 0.
    EXPECT_EQ(t.ed.doc.keys_since_save, c.saved ? 0 : c.keys_since_save);
    EXPECT_EQ(t.ed.view.cur_line, 2) << "the key is read after the save";
  }
}

// Keys that come in bursts, as a paste's do: inside a burst the next key has
// already come in when one is read. A "|" in the script is a pause.
class BurstKeys : public KeySource {
 public:
  explicit BurstKeys(std::string_view script) {
    for (size_t start = 0;;) {
      const size_t bar = script.find('|', start);
      // After the last "|" bar is npos, so the length is far too large and substr stops at the end
      // of the script.
      const std::vector<uint8_t> burst = parse_key_script(script.substr(start, bar - start));
      codes_.insert(codes_.end(), burst.begin(), burst.end());
      if (bar == std::string_view::npos) break;
      pauses_.push_back(codes_.size());
      start = bar + 1;
    }
  }
  uint8_t read_code() override { return codes_.at(next_++); }
  bool key_waiting() override {
    // At a pause the next code can still be read but is not reported as waiting. With "ab|c" that
    // is the case while next_ is 2.
    return next_ < codes_.size() && std::find(pauses_.begin(), pauses_.end(), next_) == pauses_.end();
  }
  bool finished() const { return next_ >= codes_.size(); }

 private:
  std::vector<uint8_t> codes_;
  // Indexes into codes_ of the first code after each pause.
  std::vector<size_t> pauses_;
  size_t next_ = 0;
};

TEST_F(MainLoopFiles, AutosaveWaitsForThePauseAfterABurstOfKeys) {
  Screen screen;
  BurstKeys keys("abcdefghijklmnopqrstuvwxyz|<Down>");
  Editor ed{screen, keys};
  allocate_line_store(ed, int64_t(1) << 24);
  ed.doc.line_count = 1;
  ed.view.cur_line = ed.view.scr_row = 1;
  ed.modes.kb_layout = ed.modes.home_layout = ed.modes.text_layout = 2;
  ed.settings.autosave_limit = 10;
  ed.doc.name = "doc.tex";
  editor_window(ed);
  screen.goto_xy(1, 1);
  for (int pass = 1; !keys.finished(); ++pass) {
    main_loop_pass(ed);
    // The limit of 10 is passed well inside the 26 letters, so it is the next key already waiting
    // that holds the save back. Pass 27 starts at the pause, saves, and then reads <Down>, which
    // has no line to move to.
    if (pass <= 26) {
      EXPECT_FALSE(std::filesystem::exists("doc.tex")) << "saved inside the burst, pass " << pass;
    }
  }
  // The pass after the burst saved before it read the next key.
  EXPECT_EQ(editor_files::read_lines("doc.tex").front(), "abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(ed.doc.keys_since_save, 0);
  EXPECT_EQ(ed.view.cur_line, 1);
}

TEST(MainLoop, WarnsOfRunningOutOfLinesBeforeReadingTheKey) {
  TestEditor t(30, "x<Esc><Down>");
  t.ed.doc.lines_warn = 29;  // the document has one line too many
  main_loop_pass(t.ed);
  EXPECT_TRUE(t.keys.finished()) << "the warning took the keys up to Esc";
  EXPECT_EQ(t.ed.view.cur_line, 2);
}

}  // namespace
