#include "editor/core/leaving.h"

#include <gtest/gtest.h>

#include "common/base/dos_error.h"
#include "common/hand_over/position_line.h"
#include "common/terminal/key_source.h"
#include "editor/core/document_loader.h"
#include "editor/core/startup.h"
#include "editor_files.h"

namespace {

using namespace editor_files;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

enum class Cleared { Screen, Window, Nothing };

class Leaving : public InScratchDir {
 protected:
  static bool rows_blank(const Screen& s, int from, int to) {
    for (int row = from; row <= to; ++row)
      if (s.row_text(row) != std::string(80, ' ')) return false;
    return true;
  }
};

TEST_F(Leaving, EachKeyWritesItsCodeSavesOrAsksAndClears) {
  const struct {
    uint8_t scan;
    const char* name;
    int code;
    const char* line1;   // the action file's first line
    const char* answer;  // the prompt's key, "" for the keys that save
    bool saved;
    Cleared cleared;
  } cases[] = {
      {scan::f(5), "F5", 1, "   1   1", "", true, Cleared::Window},
      {scan::ctrl_f(5), "C-F5", 2, "   2   1", "n", false, Cleared::Window},
      {scan::shift_f(8), "S-F8", 3, "   3   1", "", true, Cleared::Window},
      {scan::ctrl_f(2), "C-F2", 4, "   4   1", "", true, Cleared::Window},
      {scan::ctrl_f(6), "C-F6", 6, "   6   1", "y", true, Cleared::Window},
      {scan::shift_f(5), "S-F5", 7, "   7   1", "", true, Cleared::Window},
      {scan::shift_f(6), "S-F6", 8, "   8   1", "<Esc>", false, Cleared::Window},
      {scan::f(9), "F9", 11, "  11   1", "", true, Cleared::Screen},
      {scan::ctrl_f(9), "C-F9", 11, "  11   1", "n", false, Cleared::Screen},
      {scan::ctrl_f(9), "C-F9 y", 11, "  11   1", "y", true, Cleared::Screen},
      {scan::ctrl_f(4), "C-F4", 21, "  21   1", "", true, Cleared::Window},
      {scan::shift_f(4), "S-F4", 22, "  22   1", "", true, Cleared::Window},
      {scan::ctrl_f(1), "C-F1", 23, "  23   1", "", true, Cleared::Nothing},
  };
  for (const auto& c : cases) {
    auto run = changed_code_page_document(c.answer);
    Editor& ed = *run->ed;
    ASSERT_TRUE(leave_command(ed, c.scan)) << c.name;
    EXPECT_TRUE(ed.session.ending) << c.name;
    EXPECT_TRUE(run->keys.finished()) << c.name;
    EXPECT_EQ(read_lines("corob.tmz"), (Lines{c.line1, "doc.tex", "& y", "", ""})) << c.name;
    const Lines doc = read_lines("doc.tex");
    if (c.saved) {
      ASSERT_EQ(doc.size(), 3u) << c.name;
      EXPECT_EQ(doc[0], "new") << c.name;
      // The keys that save write the action file and set the code first;
      // the keys that ask save before the code is set.
      const int recorded = parse_position_line(doc[2])->next_action;
      EXPECT_EQ(recorded, *c.answer ? 0 : c.code) << c.name;
    } else {
      EXPECT_EQ(doc, (Lines{kCodePageLine, "x & y"})) << c.name;
    }
    switch (c.cleared) {
      case Cleared::Screen: EXPECT_TRUE(rows_blank(run->screen, 1, 25)) << c.name; break;
      case Cleared::Window:
        EXPECT_FALSE(rows_blank(run->screen, 1, 1)) << c.name;  // the key-help line stays
        if (c.saved) {
          EXPECT_TRUE(rows_blank(run->screen, 2, 25)) << c.name;
        }
        break;
      case Cleared::Nothing: EXPECT_TRUE(run->screen_shows("x & y")) << c.name; break;
    }
  }
}

// After "n" or Esc only the prompt's window is cleared.
TEST_F(Leaving, DroppedChangesClearThePromptWindow) {
  auto run = changed_code_page_document("n");
  ASSERT_TRUE(leave_command(*run->ed, scan::ctrl_f(5)));
  EXPECT_TRUE(run->screen_shows("x & y"));
  EXPECT_FALSE(run->screen_shows("Save file??"));
}

TEST_F(Leaving, AskingKeysDoNotAskAnUnchangedDocument) {
  auto run = changed_code_page_document();
  run->ed->doc.modified = false;
  ASSERT_TRUE(leave_command(*run->ed, scan::ctrl_f(9)));
  EXPECT_TRUE(run->ed->session.ending);
  EXPECT_EQ(read_lines("doc.tex"), (Lines{kCodePageLine, "x & y"}));
  EXPECT_EQ(read_lines("corob.tmz")[0], "  11   1");
}

// Without a question the formula file's changes would be lost on the way
// out; they are written as the prompt would have written them.
TEST_F(Leaving, AskingKeysWriteAChangedFormulaFileOfAnUnchangedDocument) {
  for (const uint8_t key : {scan::ctrl_f(5), scan::ctrl_f(6), scan::shift_f(6), scan::ctrl_f(9)}) {
    write_formula_file_for_tests("f.frm");
    auto run = changed_code_page_document();
    Editor& ed = *run->ed;
    ed.doc.modified = false;
    ed.session.formula_dirty = true;
    ed.settings.autosave_limit = 777;
    ASSERT_TRUE(leave_command(ed, key));
    EXPECT_TRUE(ed.session.ending) << int(key);
    EXPECT_FALSE(ed.session.formula_dirty) << int(key);
    EXPECT_EQ(read_lines("f.frm")[285], "n777") << int(key);
    EXPECT_EQ(read_lines("doc.tex"), (Lines{kCodePageLine, "x & y"})) << int(key);
  }
  {  // the formula file cannot be written: the editor stays
    auto run = changed_code_page_document("k");
    Editor& ed = *run->ed;
    ed.doc.modified = false;
    ed.session.formula_dirty = true;
    ed.session.formula_name = "gone/f.frm";
    fs::remove("corob.tmz");
    ASSERT_TRUE(leave_command(ed, scan::ctrl_f(9)));
    EXPECT_FALSE(ed.session.ending);
    EXPECT_TRUE(ed.session.formula_dirty);
    EXPECT_FALSE(fs::exists("corob.tmz"));
    EXPECT_TRUE(run->keys.finished());
  }
}

TEST_F(Leaving, OtherKeysAreNoLeaving) {
  for (const uint8_t key : {scan::f(1), scan::f(6), scan::kUp}) {  // F6 exports a block: not here
    fs::remove("corob.tmz");
    auto run = changed_code_page_document("n");
    EXPECT_FALSE(leave_command(*run->ed, key)) << int(key);
    EXPECT_FALSE(run->ed->session.ending);
    EXPECT_FALSE(fs::exists("corob.tmz"));
  }
}
// Whatever cannot be written keeps the editor going with the text it has.
TEST_F(Leaving, FilesThatCannotBeWrittenKeepTheEditorGoing) {
  {  // the action file: its name is taken by a directory; the text is saved
    auto run = changed_code_page_document("k");
    fs::create_directories("corob.tmz/x");
    ASSERT_TRUE(leave_command(*run->ed, scan::f(9)));
    EXPECT_FALSE(run->ed->session.ending);
    EXPECT_EQ(run->ed->session.next_action, 0);
    EXPECT_EQ(read_lines("doc.tex")[0], "new");
    EXPECT_TRUE(run->keys.finished());
    EXPECT_TRUE(fs::is_directory("corob.tmz/x"));
    fs::remove_all("corob.tmz");
    fs::remove("zzzzzzzz.~~~");
  }
  {  // the same on an asking key answered "n": the changes still count
    auto run = changed_code_page_document("nk");
    fs::create_directories("corob.tmz/x");
    ASSERT_TRUE(leave_command(*run->ed, scan::ctrl_f(9)));
    EXPECT_FALSE(run->ed->session.ending);
    EXPECT_TRUE(run->ed->doc.modified);
    fs::remove_all("corob.tmz");
  }
  {  // the document: its backup cannot be made
    fs::create_directories("zzzzzzzz.~~~/x");
    auto run = changed_code_page_document("k");
    ASSERT_TRUE(leave_command(*run->ed, scan::f(5)));
    EXPECT_FALSE(run->ed->session.ending);
    EXPECT_EQ(run->ed->session.next_action, 0);
    EXPECT_TRUE(run->ed->doc.modified);
    EXPECT_EQ(read_lines("doc.tex"), (Lines{kCodePageLine, "x & y"}));
    fs::remove_all("zzzzzzzz.~~~");
  }
  {  // the formula file, written on "n": its directory is gone
    auto run = changed_code_page_document("nk");
    run->ed->session.formula_dirty = true;
    run->ed->session.formula_name = "gone/f.frm";
    ASSERT_TRUE(leave_command(*run->ed, scan::ctrl_f(9)));
    EXPECT_FALSE(run->ed->session.ending);
    EXPECT_TRUE(run->ed->doc.modified);
    EXPECT_TRUE(run->ed->session.formula_dirty);
    EXPECT_TRUE(run->keys.finished());
  }
}

// A save that fails on a leaving key leaves the action file as it was, so
// that it never tells the driver to go on while the text is unsaved; the
// user can still leave by dropping the text.
TEST_F(Leaving, FailedSaveLeavesTheActionFileAsItWas) {
  const Lines before = {"   1   1", "doc.tex", "", "", ""};
  write_lines("corob.tmz", before);
  fs::create_directories("zzzzzzzz.~~~/x");  // the backup cannot be made
  auto run = changed_code_page_document(
      "k"
      "n");
  Editor& ed = *run->ed;
  ASSERT_TRUE(leave_command(ed, scan::f(9)));
  EXPECT_FALSE(ed.session.ending);
  EXPECT_TRUE(ed.doc.modified);
  EXPECT_EQ(read_lines("corob.tmz"), before);
  ASSERT_TRUE(leave_command(ed, scan::ctrl_f(9)));
  EXPECT_TRUE(ed.session.ending);
  EXPECT_EQ(read_lines("corob.tmz"), (Lines{"  11   1", "doc.tex", "& y", "", ""}));
  EXPECT_EQ(read_lines("doc.tex"), (Lines{kCodePageLine, "x & y"}));
}

// Work files are never written through a link planted under their name:
// the link itself is replaced.
TEST_F(Leaving, ActionFileReplacesALinkPlantedUnderItsName) {
  write_lines("victim", {"keep"});
  fs::create_symlink("victim", "corob.tmz");
  auto run = changed_code_page_document();
  ASSERT_TRUE(leave_command(*run->ed, scan::f(9)));
  EXPECT_TRUE(run->ed->session.ending);
  EXPECT_EQ(read_lines("victim"), (Lines{"keep"}));
  EXPECT_FALSE(fs::is_symlink("corob.tmz"));
  EXPECT_EQ(read_lines("corob.tmz"), (Lines{"  11   1", "doc.tex", "& y", "", ""}));
}

}  // namespace
