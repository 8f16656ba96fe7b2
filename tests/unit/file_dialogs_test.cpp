#include "editor/navigation/file_dialogs.h"

#include <gtest/gtest.h>

#include "editor/navigation/name_list.h"
#include "editor_files.h"

namespace {

using namespace editor_files;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class FileDialogs : public InScratchDir {
 protected:
  // The editor on doc.tex ("one", "two", "three").
  std::unique_ptr<EditorOnScreen> open(std::string_view script = "") {
    write_lines("doc.tex", {"one", "two", "three"});
    return started_editor({"doc.tex", "f.frm"}, script);
  }
  static void change(Editor& ed) {
    ed.line_table[1] = "changed";
    ed.modified = true;
  }
};

TEST_F(FileDialogs, SavePromptComesFirstAndChoosingSwitches) {
  write_lines("beta.tex", {"b"});
  auto run = open("y<Down><Enter>");  // the list: beta.tex, doc.tex
  Editor& ed = *run->ed;
  change(ed);
  pick_list_key(ed);
  EXPECT_EQ(read_lines("doc.tex")[0], "changed");
  EXPECT_TRUE(ed.reload_document);
  EXPECT_EQ(ed.doc_name, "doc.tex");
  EXPECT_EQ(ed.doc_origin, 1);  // Enter keeps the name list as it is
  EXPECT_FALSE(fs::exists("meno.tmz"));
}

// A list cancelled after "n" at the prompt leaves the document changed, so
// that a later asking key still asks; a save that fails calls the switch off.
TEST_F(FileDialogs, CancellingOrAFailedSaveKeepsTheDocument) {
  {
    auto run = open("n<Esc>");
    change(*run->ed);
    pick_list_key(*run->ed);
    EXPECT_TRUE(run->ed->modified);
    EXPECT_FALSE(run->ed->reload_document);
    EXPECT_TRUE(run->keys.finished());
  }
  {
    auto run = open("n<Esc>");
    change(*run->ed);
    name_list_key(*run->ed);
    EXPECT_TRUE(run->ed->modified);
    EXPECT_FALSE(run->ed->reload_document);
  }
  {  // the backup's name is taken by a directory: the save fails
    fs::create_directories("zzzzzzzz.~~~/x");
    auto run = open("yk");
    change(*run->ed);
    pick_list_key(*run->ed);
    EXPECT_TRUE(run->keys.finished());  // no list was shown to take more keys
    EXPECT_TRUE(run->ed->modified);
    EXPECT_FALSE(run->ed->reload_document);
    EXPECT_EQ(read_lines("doc.tex")[0], "one");
  }
}

TEST_F(FileDialogs, PickListClampsItsHighlightAndOpensLongNamesWhole) {
  write_lines("averyveryverylongname.tex", {"x"});
  auto run = open("<Enter>");
  Editor& ed = *run->ed;
  ed.pick_index = 50;
  try {
    pick_list_key(ed);
  } catch (const KeysExhausted&) {
  }
  EXPECT_EQ(ed.pick_index, 2);  // of averyvery... and doc.tex
  EXPECT_EQ(ed.doc_name, "doc.tex");
  // Shown cut to 12 columns, its bar after them.
  EXPECT_EQ(run->screen.row_text(2).substr(0, 15), "averyveryver\u2502");

  auto again = open("<Up><Enter>");
  again->ed->pick_index = 2;
  pick_list_key(*again->ed);
  EXPECT_EQ(again->ed->doc_name, "averyveryverylongname.tex");
}

TEST_F(FileDialogs, PWritesTheNameListAndTheCursorFile) {
  write_lines("meno.tmz", {"old1.tex", "old2.tex"});
  write_lines("cursor.tmz", {"  1  2"});
  write_lines("beta.tex", {"b"});
  auto run = open("p");
  Editor& ed = *run->ed;
  pick_list_key(ed);
  EXPECT_EQ(ed.doc_name, "beta.tex");
  EXPECT_EQ(ed.doc_origin, 3);
  Lines names = {"beta.tex", "old1.tex", "old2.tex"};
  names.resize(18);
  EXPECT_EQ(read_lines("meno.tmz"), names);
  EXPECT_EQ(read_lines("cursor.tmz"), (Lines{"  1  3"}));
}

TEST_F(FileDialogs, NameListSwitchesBackAndTakesNewNamesWhole) {
  write_lines("meno.tmz", {"a.tex", "doc.tex"});
  write_lines("cursor.tmz", {"  2  1"});
  {  // Enter on the previous entry; the document left becomes the previous one
    auto run = open("<Enter>");
    name_list_key(*run->ed);
    EXPECT_EQ(run->ed->doc_name, "a.tex");
    EXPECT_EQ(run->ed->doc_origin, 2);
    EXPECT_EQ(read_lines("cursor.tmz"), (Lines{"  1  2"}));
  }
  write_lines("cursor.tmz", {"  2  1"});
  {  // Esc leaves the entries as they were
    auto run = open("<Down><Esc>");
    name_list_key(*run->ed);
    EXPECT_FALSE(run->ed->reload_document);
    EXPECT_EQ(run->ed->name_index, 2);
    EXPECT_EQ(run->ed->name_prev, 1);
    EXPECT_EQ(run->ed->doc_name, "doc.tex");
  }
  {  // "l" and a name of 35 characters without a dot
    const std::string typed = "kapitola-o-postupnostiach-a-radoch1";
    auto run = open("l" + typed + "<Enter>");
    name_list_key(*run->ed);
    EXPECT_EQ(run->ed->doc_name, typed + ".tex");
    EXPECT_EQ(run->ed->doc_origin, 3);
    EXPECT_EQ(read_lines("meno.tmz")[0], typed + ".tex");
    EXPECT_EQ(read_lines("meno.tmz")[1], "a.tex");
    EXPECT_EQ(read_lines("cursor.tmz"), (Lines{"  1  3"}));
  }
  write_lines("meno.tmz", {"a.tex", "doc.tex"});
  write_lines("cursor.tmz", {"  2  1"});
  {  // a blank name cancels; an empty entry does not take Enter
    auto run = open("l    <Enter><Down><Down><Enter><Esc>");
    name_list_key(*run->ed);
    EXPECT_FALSE(run->ed->reload_document);
    name_list_key(*run->ed);
    EXPECT_FALSE(run->ed->reload_document);
    EXPECT_TRUE(run->keys.finished());
    EXPECT_EQ(read_lines("meno.tmz")[0], "a.tex");
    EXPECT_EQ(run->ed->doc_name, "doc.tex");
  }
}

// The load prompt's field shows the end of a long name and never scrolls
// its window.
TEST_F(FileDialogs, InputFieldsNeverScrollTheirWindows) {
  auto run = open("l" + std::string(40, 'x') + "yz");
  try {
    name_list_key(*run->ed);
  } catch (const KeysExhausted&) {
  }
  EXPECT_EQ(run->screen.row_text(15).substr(44, 34), "!!!!!!!.. Load file name ..!!!!!!!");
  EXPECT_EQ(run->screen.row_text(17).substr(44, 34), " " + std::string(31, 'x') + "  ");
}

class InsertFile : public FileDialogs {
 protected:
  // The editor on doc.tex with the cursor on line 2.
  std::unique_ptr<EditorOnScreen> open_on_line_2(std::string_view script) {
    auto run = open(script);
    run->ed->cur_line = 2;
    return run;
  }
  static Lines document(const Editor& ed) {
    Lines lines;
    for (int i = 1; i <= ed.line_count; ++i) lines.push_back(ed.line_table[i].str());
    return lines;
  }
};

TEST_F(InsertFile, InsertsAfterTheCurrentLineWithBlockMarksAndCounters) {
  write_lines("kap.tex", {"\\begin{x}{", "b"});
  auto run = open_on_line_2("<S-F7>kap<Enter>");
  Editor& ed = *run->ed;
  ed.block_start = ed.block_end = 3;
  ed.jump_line = 3;
  ed.modified = false;
  insert_file_key(*run->ed);
  EXPECT_EQ(document(ed), (Lines{"one", "two", "\\begin{x}{", "b", "three"}));
  EXPECT_EQ(ed.block_start, 5);
  EXPECT_EQ(ed.jump_line, 5);
  EXPECT_EQ(ed.brace_balance, 1);
  EXPECT_EQ(ed.env_balance, 1);
  EXPECT_EQ(ed.cur_line, 2);
  EXPECT_TRUE(ed.modified);
}

TEST_F(InsertFile, StopsAtALongLineOrWhenRoomRunsOutAndWaitsForAKey) {
  write_lines("long.tex", {"1", "2", "3", "4", std::string(85, 'x'), "6"});
  {
    auto run = open_on_line_2("<S-F7>long.tex<Enter>");
    try {
      insert_file_key(*run->ed);
    } catch (const KeysExhausted&) {
    }
    EXPECT_EQ(run->screen.row_text(25).substr(0, 28), "line to large, when key.... ");
    EXPECT_EQ(document(*run->ed), (Lines{"one", "two", "1", "2", "3", "4", "three"}));
  }
  {
    auto run = open_on_line_2("<S-F7>long.tex<Enter>k");
    run->ed->lines_max = run->ed->line_count + 3;  // room for two lines
    insert_file_key(*run->ed);
    EXPECT_TRUE(run->keys.finished());
    EXPECT_EQ(document(*run->ed), (Lines{"one", "two", "1", "2", "three"}));
  }
}

TEST_F(InsertFile, AFileNotFoundIsShownAndChangesNothing) {
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"kap", "kap.tex not found"},
      {"kap ", "kap  not found"},  // a name ending in a blank gets no extension
      {"kap.", "kap. not found"},
  };
  for (const auto& c : cases) {
    auto run = open_on_line_2(std::string("<S-F7>") + c.typed + "<Enter>");
    run->ed->modified = false;
    try {
      insert_file_key(*run->ed);
    } catch (const KeysExhausted&) {
    }
    EXPECT_EQ(run->screen.row_text(25).substr(0, 32), c.message + std::string(32 - strlen(c.message), ' '));
    EXPECT_EQ(run->ed->line_count, 3);
    EXPECT_FALSE(run->ed->modified);
  }
  {  // Esc in the field gives up
    auto run = open_on_line_2("<S-F7>kap<Esc>");
    insert_file_key(*run->ed);
    EXPECT_EQ(run->ed->line_count, 3);
    EXPECT_EQ(run->screen.row_text(25).substr(0, 13), "    2  1    3");
  }
}

}  // namespace
