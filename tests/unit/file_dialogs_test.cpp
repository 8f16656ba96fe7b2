#include "editor/navigation/file_dialogs.h"

#include <gtest/gtest.h>

#include "common/encodings/codepage.h"
#include "editor/core/document_loader.h"
#include "editor/core/saving.h"
#include "editor/navigation/block_export.h"
#include "editor/navigation/blocks.h"
#include "editor/navigation/name_list.h"
#include "editor_files.h"

namespace {

using namespace editor_files;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Lines 1 to line_count.
Lines document(const Editor& ed) {
  Lines lines;
  for (int i = 1; i <= ed.doc.line_count; ++i) lines.push_back(ed.doc.line_table[i].str());
  return lines;
}

class FileDialogs : public InScratchDir {
 protected:
  // The editor on doc.tex ("one", "two", "three").
  std::unique_ptr<EditorOnScreen> open(std::string_view script = "") {
    write_lines("doc.tex", {"one", "two", "three"});
    return started_editor({"doc.tex", "f.frm"}, script);
  }
  static void change(Editor& ed) {
    ed.doc.line_table[1] = "changed";
    ed.doc.modified = true;
  }
};

TEST_F(FileDialogs, SavePromptComesFirstAndChoosingSwitches) {
  write_lines("beta.tex", {"b"});
  auto run = open("y<Down><Enter>");  // the list: beta.tex, doc.tex
  Editor& ed = *run->ed;
  change(ed);
  pick_list_key(ed);
  EXPECT_EQ(read_lines("doc.tex")[0], "changed");
  EXPECT_TRUE(ed.session.reload_document);
  EXPECT_EQ(ed.doc.name, "doc.tex");
  EXPECT_EQ(ed.session.doc_origin, 1);  // Enter keeps the name list as it is
  EXPECT_FALSE(fs::exists("meno.tmz"));
}

// A list cancelled after "n" at the prompt leaves the document changed, so
// that a later asking key still asks; a save that fails calls the switch off.
TEST_F(FileDialogs, CancellingOrAFailedSaveKeepsTheDocument) {
  {
    auto run = open("n<Esc>");
    change(*run->ed);
    pick_list_key(*run->ed);
    EXPECT_TRUE(run->ed->doc.modified);
    EXPECT_FALSE(run->ed->session.reload_document);
    EXPECT_TRUE(run->keys.finished());
  }
  {
    auto run = open("n<Esc>");
    change(*run->ed);
    name_list_key(*run->ed);
    EXPECT_TRUE(run->ed->doc.modified);
    EXPECT_FALSE(run->ed->session.reload_document);
  }
  {  // the backup's name is taken by a directory: the save fails
    fs::create_directories("zzzzzzzz.~~~/x");
    auto run = open("yk");
    change(*run->ed);
    pick_list_key(*run->ed);
    EXPECT_TRUE(run->keys.finished());  // no list was shown to take more keys
    EXPECT_TRUE(run->ed->doc.modified);
    EXPECT_FALSE(run->ed->session.reload_document);
    EXPECT_EQ(read_lines("doc.tex")[0], "one");
  }
}

TEST_F(FileDialogs, PickListClampsItsHighlightAndOpensLongNamesWhole) {
  write_lines("averyveryverylongname.tex", {"x"});
  auto run = open("<Enter>");
  Editor& ed = *run->ed;
  ed.dialogs.pick_index = 50;
  try {
    pick_list_key(ed);
  } catch (const KeysExhausted&) {
  }
  EXPECT_EQ(ed.dialogs.pick_index, 2);  // of averyvery... and doc.tex
  EXPECT_EQ(ed.doc.name, "doc.tex");
  // Shown cut to 12 columns, its bar after them.
  EXPECT_EQ(run->screen.row_text(2).substr(0, 15), "averyveryver\u2502");

  auto again = open("<Up><Enter>");
  again->ed->dialogs.pick_index = 2;
  pick_list_key(*again->ed);
  EXPECT_EQ(again->ed->doc.name, "averyveryverylongname.tex");
}

TEST_F(FileDialogs, PWritesTheNameListAndTheCursorFile) {
  write_lines("meno.tmz", {"old1.tex", "old2.tex"});
  write_lines("cursor.tmz", {"  1  2"});
  write_lines("beta.tex", {"b"});
  auto run = open("p");
  Editor& ed = *run->ed;
  pick_list_key(ed);
  EXPECT_EQ(ed.doc.name, "beta.tex");
  EXPECT_EQ(ed.session.doc_origin, 3);
  Lines names = {"beta.tex", "old1.tex", "old2.tex"};
  names.resize(18);
  EXPECT_EQ(read_lines("meno.tmz"), names);
  EXPECT_EQ(read_lines("cursor.tmz"), (Lines{"  1  3"}));
}

// A link planted under a work file's name is replaced, never written through.
TEST_F(FileDialogs, WorkFilesReplaceALinkUnderTheirName) {
  write_lines("beta.tex", {"a", "b", "c", "d"});
  write_lines("target", {"kept"});
  auto run = open("p");
  for (const char* name : {"meno.tmz", "cursor.tmz", "texxblok.tex"}) fs::create_symlink("target", name);
  Editor& ed = *run->ed;
  pick_list_key(ed);
  ASSERT_TRUE(document_load_cycle(ed));
  ed.block.block_start = ed.block.block_end = 4;
  ed.formulas.expressions[2592] = "nehladaj!!!!";
  export_block_key(ed);
  EXPECT_TRUE(ed.session.ending);
  EXPECT_EQ(read_lines("target"), (Lines{"kept"}));
  for (const char* name : {"meno.tmz", "cursor.tmz", "texxblok.tex"}) EXPECT_FALSE(fs::is_symlink(name)) << name;
  EXPECT_EQ(read_lines("texxblok.tex"), (Lines{"a", "b", "c", "d", "d"}));
}

TEST_F(FileDialogs, NameListSwitchesBackAndTakesNewNamesWhole) {
  write_lines("meno.tmz", {"a.tex", "doc.tex"});
  write_lines("cursor.tmz", {"  2  1"});
  {  // Enter on the previous entry; the document left becomes the previous one
    auto run = open("<Enter>");
    name_list_key(*run->ed);
    EXPECT_EQ(run->ed->doc.name, "a.tex");
    EXPECT_EQ(run->ed->session.doc_origin, 2);
    EXPECT_EQ(read_lines("cursor.tmz"), (Lines{"  1  2"}));
  }
  write_lines("cursor.tmz", {"  2  1"});
  {  // Esc leaves the entries as they were
    auto run = open("<Down><Esc>");
    name_list_key(*run->ed);
    EXPECT_FALSE(run->ed->session.reload_document);
    EXPECT_EQ(run->ed->session.name_index, 2);
    EXPECT_EQ(run->ed->session.name_prev, 1);
    EXPECT_EQ(run->ed->doc.name, "doc.tex");
  }
  {  // "l" and a name of 35 characters without a dot
    const std::string typed = "kapitola-o-postupnostiach-a-radoch1";
    auto run = open("l" + typed + "<Enter>");
    name_list_key(*run->ed);
    EXPECT_EQ(run->ed->doc.name, typed + ".tex");
    EXPECT_EQ(run->ed->session.doc_origin, 3);
    EXPECT_EQ(read_lines("meno.tmz")[0], typed + ".tex");
    EXPECT_EQ(read_lines("meno.tmz")[1], "a.tex");
    EXPECT_EQ(read_lines("cursor.tmz"), (Lines{"  1  3"}));
  }
  write_lines("meno.tmz", {"a.tex", "doc.tex"});
  write_lines("cursor.tmz", {"  2  1"});
  {  // a blank name cancels; an empty entry does not take Enter
    auto run = open("l    <Enter><Down><Down><Enter><Esc>");
    name_list_key(*run->ed);
    EXPECT_FALSE(run->ed->session.reload_document);
    name_list_key(*run->ed);
    EXPECT_FALSE(run->ed->session.reload_document);
    EXPECT_TRUE(run->keys.finished());
    EXPECT_EQ(read_lines("meno.tmz")[0], "a.tex");
    EXPECT_EQ(run->ed->doc.name, "doc.tex");
  }
}

// A name with a control character cannot travel on a line of the action
// file: an entry of a name list written elsewhere is refused with a
// message, and the list is cancelled.
TEST_F(FileDialogs, NameWithAControlCharacterIsRefused) {
  write_lines("meno.tmz", {"a\x1b[2J.tex", "doc.tex"});
  write_lines("cursor.tmz", {"  2  1"});
  auto run = open("<Enter>");
  EXPECT_THROW(name_list_key(*run->ed), KeysExhausted);  // the message waits for its key
  EXPECT_TRUE(run->screen_shows("nazov suboru obsahuje riadiaci"));
  auto after = open("<Enter>k");
  name_list_key(*after->ed);
  EXPECT_FALSE(after->ed->session.reload_document);
  EXPECT_EQ(after->ed->doc.name, "doc.tex");
  EXPECT_EQ(after->ed->session.name_index, 2);
}

// Names on disk are UTF-8: the lists show them in the code page and open
// them as they are; a name typed in the code page becomes UTF-8.
TEST_F(FileDialogs, NamesAreShownInTheCodePageAndOpenedInUtf8) {
  write_lines("\u00favod.tex", {"u"});  // úvod.tex
  {
    auto run = open("<Enter>");
    pick_list_key(*run->ed);
    EXPECT_EQ(run->ed->doc.name, "doc.tex");                           // d before ú, which is no letter A to Z
    EXPECT_EQ(run->screen.row_text(3).substr(0, 9), "\u00favod.tex");  // ú takes two bytes in UTF-8
  }
  {
    auto run = open("l\u0161tvrt\u00e1<Enter>");  // štvrtá
    name_list_key(*run->ed);
    EXPECT_EQ(run->ed->doc.name, "\u0161tvrt\u00e1.tex");
    EXPECT_EQ(read_lines("meno.tmz")[0], "\u0161tvrt\u00e1.tex");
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

// The marked block goes with the switch, stored after the save prompt has
// saved the document whole, and Ctrl+F8 inserts it into the next document.
TEST_F(FileDialogs, TheMarkedBlockGoesToTheNextDocument) {
  write_lines("beta.tex", {"b1", "b2"});
  auto run = open("n<Enter>");
  const std::string before = read_bytes("doc.tex");
  Editor& ed = *run->ed;
  // The document has grown past the usable line limit, into the top of the
  // table where the stored block would be set aside (and too long to be
  // saved: its changes are dropped at the prompt).
  for (int i = 4; i <= ed.doc.lines_max + 10; ++i) ed.doc.line_table[i] = "L" + std::to_string(i);
  ed.doc.line_count = ed.doc.lines_max + 10;
  ed.doc.modified = true;
  ed.block.block_start = 2;
  ed.block.block_end = 3;
  pick_list_key(ed);
  ASSERT_TRUE(ed.session.reload_document);
  EXPECT_EQ(read_bytes("doc.tex"), before);

  ASSERT_TRUE(document_load_cycle(ed));
  EXPECT_EQ(ed.doc.name, "beta.tex");
  ed.view.cur_line = 1;
  insert_stored_block(ed);
  EXPECT_EQ(document(ed), (Lines{"b1", "two", "three", "b2"}));
}

// A block longer than the room above the document is stored as far as it
// fits; a cancelled list stores nothing.
TEST_F(FileDialogs, AStoredBlockKeepsWhatFitsAboveTheDocument) {
  write_lines("beta.tex", {"b1"});
  auto run = open("<Esc><Enter>");
  Editor& ed = *run->ed;
  read_as_code_page(ed);  // whose table has a reserve of 300 lines
  for (int i = 1; i <= 2900; ++i) ed.doc.line_table[i] = "L" + std::to_string(i);
  ed.doc.line_count = 2900;
  ed.block.block_start = 1;
  ed.block.block_end = 2900;
  pick_list_key(ed);
  EXPECT_TRUE(ed.block.stored_block.empty());
  pick_list_key(ed);
  const int room = ed.doc.lines_alloc - 2900;
  ASSERT_EQ(int(ed.block.stored_block.size()), room);
  EXPECT_EQ(ed.block.stored_block.back().str(), "L" + std::to_string(room));
  EXPECT_EQ(ed.block.second_file_first, 2901);
  ASSERT_TRUE(document_load_cycle(ed));
  insert_stored_block(ed);
  EXPECT_EQ(ed.doc.line_count, 1 + room);
  EXPECT_EQ(ed.doc.line_table[1 + room].str(), "L" + std::to_string(room));
}

class InsertFile : public FileDialogs {
 protected:
  // The editor on doc.tex with the cursor on line 2.
  std::unique_ptr<EditorOnScreen> open_on_line_2(std::string_view script) {
    auto run = open(script);
    run->ed->view.cur_line = 2;
    return run;
  }
};

TEST_F(InsertFile, InsertsAfterTheCurrentLineWithBlockMarksAndCounters) {
  write_lines("kap.tex", {"\\begin{x}{", "b"});
  auto run = open_on_line_2("<S-F7>kap<Enter>");
  Editor& ed = *run->ed;
  ed.block.block_start = ed.block.block_end = 3;
  ed.view.jump_line = 3;
  ed.doc.modified = false;
  insert_file_key(*run->ed);
  EXPECT_EQ(document(ed), (Lines{"one", "two", "\\begin{x}{", "b", "three"}));
  EXPECT_EQ(ed.block.block_start, 5);
  EXPECT_EQ(ed.view.jump_line, 5);
  EXPECT_EQ(ed.doc.brace_balance, 1);
  EXPECT_EQ(ed.doc.env_balance, 1);
  EXPECT_EQ(ed.view.cur_line, 2);
  EXPECT_TRUE(ed.doc.modified);
}

TEST_F(InsertFile, AUtf8FileComesInInTheCodePage) {
  test_files::write_bytes("kap.tex",
                          "vlo\xc5\xbe"
                          "en\xc3\xa9\n\xe2\x82\xac\n");  // vložené, €
  auto run = open_on_line_2("<S-F7>kap<Enter>");
  read_as_code_page(*run->ed);
  insert_file_key(*run->ed);
  EXPECT_EQ(document(*run->ed), (Lines{"one", "two", codepage::utf8_to_kam("vložené"), "?", "three"}));
}

// Into a UTF-8 document a UTF-8 file's characters that the code page lacks
// come with stand-ins of their own, and are saved as they were.
TEST_F(InsertFile, IntoAUtf8DocumentCharactersTheCodePageLacksAreKept) {
  test_files::write_bytes("doc.tex",
                          "\xE2\x80\x9E"
                          "a\xE2\x80\x9C\n\xC3\xA1\n");                              // „a“, á
  test_files::write_bytes("kap.tex", "5 \xE2\x82\xAC \xE2\x80\x9Ex\xE2\x80\x9C\n");  // 5 € „x“
  auto run = started_editor({"doc.tex", "f.frm"}, "<S-F7>kap<Enter>");
  Editor& ed = *run->ed;
  ed.view.cur_line = 1;
  ed.view.scr_row = 1;
  insert_file_key(ed);
  ASSERT_EQ(ed.doc.line_count, 3);
  EXPECT_EQ(ed.doc.line_table[2].size(), 7u);
  EXPECT_EQ(ed.doc.line_table[2].view().substr(4, 1), ed.doc.line_table[1].view().substr(0, 1))
      << "„ keeps its stand-in";
  EXPECT_TRUE(run->screen_shows("5 \xE2\x82\xAC \xE2\x80\x9Ex\xE2\x80\x9C"));
  ASSERT_TRUE(save_document(ed));
  EXPECT_EQ(test_files::read_bytes("doc.tex"),
            "\xE2\x80\x9E"
            "a\xE2\x80\x9C\n5 \xE2\x82\xAC \xE2\x80\x9Ex\xE2\x80\x9C\n\xC3\xA1\n");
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
    run->ed->doc.lines_warn = run->ed->doc.line_count + 2;  // room for two lines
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
    run->ed->doc.modified = false;
    try {
      insert_file_key(*run->ed);
    } catch (const KeysExhausted&) {
    }
    EXPECT_EQ(run->screen.row_text(25).substr(0, 32), c.message + std::string(32 - strlen(c.message), ' '));
    EXPECT_EQ(run->ed->doc.line_count, 3);
    EXPECT_FALSE(run->ed->doc.modified);
  }
  {  // Esc in the field gives up
    auto run = open_on_line_2("<S-F7>kap<Esc>");
    insert_file_key(*run->ed);
    EXPECT_EQ(run->ed->doc.line_count, 3);
    EXPECT_EQ(run->screen.row_text(25).substr(0, 13), "    2  1    3");
  }
}

}  // namespace
