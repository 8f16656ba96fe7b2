#include "editor/core/saving.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "common/hand_over/position_line.h"
#include "common/hand_over/position_store.h"
#include "editor/core/document_loader.h"
#include "editor/core/startup.h"
#include "editor_files.h"
#include "small_disk.h"

namespace {

using namespace editor_files;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class Saving : public InScratchDir {
 protected:
  // An editor on `doc`, started as the program starts. The saving of a
  // document in the code page is tested: an ASCII document is taken as one.
  std::unique_ptr<EditorOnScreen> open(const std::string& doc, std::string_view script = "") {
    auto run = std::make_unique<EditorOnScreen>(script);
    EXPECT_TRUE(start_editor(*run->ed, {doc, "f.frm"}));
    EXPECT_TRUE(document_load_cycle(*run->ed));
    read_as_code_page(*run->ed);
    return run;
  }
  // The file without its last line, the position line.
  static Lines text_of(const std::string& path) {
    Lines lines = read_lines(path);
    if (!lines.empty()) lines.pop_back();
    return lines;
  }
};

TEST_F(Saving, WritesTheLinesThePositionLineAndTheBackup) {
  write_lines("doc.tex", {"old 1", "old 2"});
  write_lines("zzzzzzzz.~~~", {"an earlier backup"});
  auto run = open("doc.tex");
  Editor& ed = *run->ed;
  ed.doc.line_table[1] = "new 1  ";  // trailing blanks are written as they are
  ed.doc.modified = true;
  ed.doc.keys_since_save = 40;
  ed.modes.bg_colour = 4;
  ASSERT_TRUE(save_document(ed));
  const Lines saved = read_lines("doc.tex");
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[0], "new 1  ");
  EXPECT_EQ(saved[1], "old 2");
  EXPECT_EQ(saved[2], format_position_line(position_fields(ed, -4)));
  EXPECT_EQ(saved[2].substr(29, 10), "    0   -1");  // no block
  EXPECT_EQ(saved[2].substr(64, 5), "   -4");
  EXPECT_EQ(read_lines("zzzzzzzz.~~~"), (Lines{"old 1", "old 2"}));
  EXPECT_FALSE(ed.doc.modified);
  EXPECT_EQ(ed.doc.keys_since_save, 0);
  // The saved document loads back to the same place.
  auto again = open("doc.tex");
  EXPECT_EQ(again->ed->doc.line_count, 2);
  EXPECT_EQ(again->ed->modes.bg_colour, 4);
  EXPECT_EQ(again->ed->view.cur_line, ed.view.cur_line);
}

TEST_F(Saving, NewDocumentHasNoBackupAndColourZero) {
  auto run = open("new.tex");
  Editor& ed = *run->ed;
  ed.modes.bg_colour = 4;
  for (int save = 0; save < 2; ++save) {
    ASSERT_TRUE(save_document(ed));
    EXPECT_FALSE(fs::exists("zzzzzzzz.~~~")) << save;
    EXPECT_EQ(read_lines("new.tex").back().substr(64, 5), "    0") << save;
  }
  EXPECT_EQ(text_of("new.tex"), kTemplate);
}

TEST_F(Saving, CtrlF7LeavesOutThePositionLineOnce) {
  write_lines("doc.tex", {"a", "b"});
  auto run = open("doc.tex");
  save_without_position_line_key(*run->ed);
  EXPECT_EQ(read_lines("doc.tex"), (Lines{"a", "b"}));
  EXPECT_FALSE(run->ed->doc.no_position_line);
  save_key(*run->ed);
  EXPECT_EQ(read_lines("doc.tex").size(), 3u);
  EXPECT_TRUE(is_position_line(read_lines("doc.tex").back()));
}

TEST_F(Saving, EmptyDocumentIsThePositionLineAlone) {
  write_lines("doc.tex", {"a"});
  auto run = open("doc.tex");
  run->ed->doc.line_count = 0;
  ASSERT_TRUE(save_document(*run->ed));
  const Lines saved = read_lines("doc.tex");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_TRUE(is_position_line(saved[0]));
}

TEST(BackupName, DirectoryOnlyForANameFromTheRoot) {
  const struct {
    const char* doc;
    const char* backup;
  } cases[] = {
      {"doc.tex", "zzzzzzzz.~~~"},
      {"sub/doc.tex", "zzzzzzzz.~~~"},
      {"/home/jan/doc.tex", "/home/jan/zzzzzzzz.~~~"},
      {"/doc.tex", "/zzzzzzzz.~~~"},
  };
  for (const auto& c : cases) EXPECT_EQ(backup_name(c.doc), c.backup) << c.doc;
}

TEST_F(Saving, BackupOfAFullNameGoesBesideTheDocument) {
  fs::create_directory("sub");
  write_lines("sub/doc.tex", {"old"});
  const std::string full = (dir() / "sub" / "doc.tex").string();
  for (const std::string& name : {std::string("sub/doc.tex"), full}) {
    auto run = open(name);
    ASSERT_TRUE(save_document(*run->ed));
  }
  EXPECT_TRUE(fs::exists("zzzzzzzz.~~~"));
  EXPECT_TRUE(fs::exists("sub/zzzzzzzz.~~~"));
}

TEST_F(Saving, FormulaFileIsWrittenWhenItChanged) {
  write_lines("doc.tex", {"a"});
  auto run = open("doc.tex");
  Editor& ed = *run->ed;
  ed.settings.autosave_limit = 777;
  ASSERT_TRUE(save_document(ed));
  EXPECT_EQ(read_lines("f.frm")[285], "n500");  // unchanged: not written
  ed.session.formula_dirty = true;
  ASSERT_TRUE(save_document(ed));
  EXPECT_EQ(read_lines("f.frm")[285], "n777");
  EXPECT_FALSE(ed.session.formula_dirty);
}

// " ..Saving data" clears the status row to its end; the keys that save
// give the name and mode fields back, with the cursor where it was.
TEST_F(Saving, StatusRowIsWholeAgainAfterTheFormulaFileWasWritten) {
  write_lines("doc.tex", numbered_lines(30));
  const struct {
    const char* what;
    void (*save)(Editor&);
  } cases[] = {{"Alt+F9", save_key}, {"Ctrl+F7", save_without_position_line_key}, {"autosave", autosave}};
  for (const auto& c : cases) {
    auto run = open("doc.tex");
    Editor& ed = *run->ed;
    ed.session.formula_dirty = true;
    put_cursor(ed, 4);
    c.save(ed);
    EXPECT_FALSE(ed.session.formula_dirty) << c.what;
    const std::string status = run->screen.row_text(25);
    EXPECT_EQ(status.substr(33, 7), "doc.tex") << c.what;
    EXPECT_EQ(status.substr(60, 13), "dc of slo ins") << c.what;
    EXPECT_EQ(ed.screen.where_x(), 4) << c.what;
    EXPECT_EQ(ed.screen.where_y(), ed.view.scr_row) << c.what;
  }
}

TEST_F(Saving, AutosaveSavesAndGivesTheScreenBack) {
  write_lines("doc.tex", numbered_lines(30));
  auto run = open("doc.tex");
  Editor& ed = *run->ed;
  ed.doc.line_table[30] = "changed";
  ed.doc.modified = true;
  ed.doc.keys_since_save = ed.settings.autosave_limit + 1;  // a key that counts two passed the limit
  put_cursor(ed, 5);
  autosave(ed);
  EXPECT_EQ(text_of("doc.tex").back(), "changed");
  EXPECT_EQ(ed.doc.keys_since_save, 0);
  EXPECT_EQ(ed.screen.win_top(), 2);
  EXPECT_EQ(ed.screen.where_x(), 5);
  EXPECT_FALSE(run->screen_shows("automaticky ukladam"));
  EXPECT_TRUE(run->screen_shows("changed"));
}

TEST_F(Saving, SavePromptAnswers) {
  const struct {
    const char* keys;
    PromptAnswer answer;
  } cases[] = {
      {"y", PromptAnswer::Saved},        {"Y", PromptAnswer::Saved},       {"n", PromptAnswer::Dropped},
      {"N", PromptAnswer::Dropped},      {"<Esc>", PromptAnswer::Dropped}, {"a<F1>1 <Enter>y", PromptAnswer::Saved},
      {"q<Up>n", PromptAnswer::Dropped},
  };
  for (const auto& c : cases) {
    write_lines("doc.tex", {"old"});
    auto run = open("doc.tex", c.keys);
    Editor& ed = *run->ed;
    ed.doc.line_table[1] = "new";
    ed.doc.modified = true;
    ed.session.formula_dirty = true;
    ed.settings.autosave_limit = 321;
    EXPECT_EQ(ask_to_save(ed), c.answer) << c.keys;
    EXPECT_TRUE(run->keys.finished()) << c.keys;
    EXPECT_FALSE(ed.doc.modified) << c.keys;
    if (c.answer == PromptAnswer::Saved)
      EXPECT_EQ(text_of("doc.tex"), (Lines{"new"})) << c.keys;
    else
      EXPECT_EQ(read_lines("doc.tex"), (Lines{"old"})) << c.keys;
    EXPECT_EQ(read_lines("f.frm")[285], "n321") << c.keys;  // database changes are never dropped
  }
}

TEST_F(Saving, SavePromptIgnoresOtherKeys) {
  write_lines("doc.tex", {"old"});
  auto run = open("doc.tex", "abc<F5>");
  EXPECT_THROW(ask_to_save(*run->ed), KeysExhausted);
  EXPECT_TRUE(run->screen_shows("Save file??  y/n "));
}

// A document another program wrote since it was loaded: written over
// (an edit, a rename over it) asks before the save replaces it; "n" keeps
// the other program's file and the text in memory, "y" saves, and the
// editor's own save asks nothing the next time.
TEST_F(Saving, AFileChangedOnDiskIsReplacedOnlyWhenTheUserSaysSo) {
  const struct {
    const char* how;
    void (*change)();
  } cases[] = {
      {"written over", [] { write_lines("doc.tex", {"another program's text"}); }},
      {"replaced by a rename",
       [] {
         write_lines("other", {"old"});
         fs::rename("other", "doc.tex");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    write_lines("doc.tex", {"old"});
    auto run = open("doc.tex",
                    "abc<F1>n"
                    "y");
    Editor& ed = *run->ed;
    c.change();
    const std::string theirs = read_bytes("doc.tex");
    ed.doc.line_table[1] = "mine";
    ed.doc.modified = true;
    EXPECT_FALSE(save_document(ed)) << "n";
    EXPECT_EQ(read_bytes("doc.tex"), theirs);
    EXPECT_TRUE(ed.doc.modified);
    EXPECT_TRUE(save_document(ed)) << "y";
    EXPECT_EQ(text_of("doc.tex"), (Lines{"mine"}));
    EXPECT_TRUE(run->keys.finished());
    ed.doc.line_table[1] = "again";
    EXPECT_TRUE(save_document(ed)) << "no question after its own save";
    EXPECT_EQ(text_of("doc.tex"), (Lines{"again"}));
  }
  write_lines("doc.tex", {"old"});
  auto run = open("doc.tex");
  write_lines("doc.tex", {"another program's text"});
  run->ed->doc.modified = true;
  EXPECT_THROW(save_document(*run->ed), KeysExhausted);
  EXPECT_TRUE(run->screen_shows("subor sa medzitym zmenil na disku: prepisat? y/n "));
}

TEST_F(Saving, ThroughASymbolicLinkKeepingTheMode) {
  fs::create_directory("real");
  write_lines("real/doc.tex", {"old"});
  ::chmod("real/doc.tex", 0640);
  fs::create_symlink("real/doc.tex", "doc.tex");
  auto run = open("doc.tex");
  run->ed->doc.line_table[1] = "new";
  ASSERT_TRUE(save_document(*run->ed));
  EXPECT_TRUE(fs::is_symlink("doc.tex"));
  EXPECT_EQ(text_of("real/doc.tex"), (Lines{"new"}));
  EXPECT_EQ(fs::status("real/doc.tex").permissions(), fs::perms(0640));
  EXPECT_EQ(read_lines("zzzzzzzz.~~~"), (Lines{"old"}));
}

// The backup cannot be made (its name is taken by a directory): the new
// text is not put in place either, and nothing of the attempt remains.
TEST_F(Saving, FailedBackupKeepsTheDocumentAsItWas) {
  write_lines("doc.tex", {"old"});
  fs::create_directories("zzzzzzzz.~~~/inside");
  auto run = open("doc.tex", "x");
  run->ed->doc.line_table[1] = "new";
  run->ed->doc.modified = true;
  EXPECT_FALSE(save_document(*run->ed));
  EXPECT_EQ(read_lines("doc.tex"), (Lines{"old"}));
  EXPECT_TRUE(run->ed->doc.modified);
  Lines names;
  for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Lines{"doc.tex", "f.frm", "zzzzzzzz.~~~"}));
}

// Every document keeps the line ends it had, in either encoding, and a
// last line without one stays without one; the position line takes the
// place of the last line's end.
TEST_F(Saving, LineEndsAreKeptAsTheDocumentHadThem) {
  const struct {
    const char* name;
    std::string before, after;
  } cases[] = {
      {"code page, CR LF", "one\r\ntwo\r\n", "ONE\r\ntwo\r\n"},
      {"code page, LF", "one\ntwo\n", "ONE\ntwo\n"},
      {"code page, CR", "one\rtwo\r", "ONE\rtwo\r"},
      {"code page, LF, no last line end", "one\ntwo", "ONE\ntwo"},
      {"UTF-8, LF", "\xC3\xA1\ntwo\n", "ONE\ntwo\n"},
      {"UTF-8, CR LF, no last line end", "\xC3\xA1\r\ntwo", "ONE\r\ntwo"},
      {"UTF-8, CR", "\xC3\xA1\rtwo\r", "ONE\rtwo\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_files::write_bytes("doc.tex", c.before);
    auto run = open("doc.tex");
    Editor& ed = *run->ed;
    ed.doc.line_table[1] = "ONE";
    ed.doc.modified = true;
    ed.doc.no_position_line = true;
    ASSERT_TRUE(save_document(ed));
    EXPECT_EQ(read_bytes("doc.tex"), c.after);
    // With the position line: it ends as the last line did; a UTF-8
    // document's is kept beside it.
    ASSERT_TRUE(save_document(ed));
    const std::string with_line = read_bytes("doc.tex");
    const std::string end = c.after.substr(c.after.find_last_not_of("\r\n") + 1);
    if (c.before.find('\xC3') == std::string::npos) {
      EXPECT_TRUE(with_line.ends_with("0" + end)) << with_line.substr(with_line.size() - 5);
    } else {
      EXPECT_EQ(with_line, c.after);
      EXPECT_TRUE(read_stored_position_line("doc.tex").has_value());
    }
    EXPECT_EQ(open("doc.tex")->ed->doc.line_count, 2) << "the position line is read back";
    fs::remove("zzzzzzzz.~~~");
  }
}

// A save writes only what a start loads again: lines_max - 1 lines and the
// position line. A longer text stays in the editor, with a message.
TEST_F(Saving, ADocumentSavedAlwaysLoadsAgain) {
  for (const int extra : {-1, 0, 1}) {
    SCOPED_TRACE(extra);
    write_lines("doc.tex", {"on disk"});
    const std::string before = read_bytes("doc.tex");
    auto run = open("doc.tex", extra == 0 ? "" : "k");
    Editor& ed = *run->ed;
    const int lines = ed.doc.lines_max + extra;
    ed.doc.line_table.ensure(lines);
    for (int i = 1; i <= lines; ++i) ed.doc.line_table[i] = "L" + std::to_string(i);
    ed.doc.line_count = lines;
    ed.doc.modified = true;
    if (extra < 0) {
      ASSERT_TRUE(save_document(ed));
      EXPECT_EQ(open("doc.tex")->ed->doc.line_count, lines) << "the saved document loads";
      continue;
    }
    if (extra == 0) {  // the message, seen before its key
      EXPECT_THROW(save_document(ed), KeysExhausted);
      EXPECT_TRUE(run->screen_shows("subor ma 3000 riadkov, najviac 2999:"));
    } else {
      EXPECT_FALSE(save_document(ed));
    }
    EXPECT_EQ(read_bytes("doc.tex"), before);
    EXPECT_TRUE(ed.doc.modified);
    EXPECT_EQ(ed.doc.line_count, lines);
  }
}

// A document the user may not write is not replaced by the save, though
// its directory would let a new file take its name: the save fails as a
// write fails, also through a link.
TEST_F(Saving, ReadOnlyDocumentIsNotReplaced) {
  for (const std::string doc : {"doc.tex", "link.tex"}) {
    SCOPED_TRACE(doc);
    write_lines("doc.tex", {"on disk"});
    fs::permissions("doc.tex", fs::perms(0444));
    if (doc == "link.tex") fs::create_symlink("doc.tex", "link.tex");
    const std::string before = read_bytes("doc.tex");
    auto run = open(doc);
    Editor& ed = *run->ed;
    ed.doc.line_table[1] = "changed";
    ed.doc.modified = true;
    EXPECT_THROW(save_document(ed), KeysExhausted);  // the message waits for its key
    EXPECT_TRUE(run->screen_shows("chyba 5 pri zapise suboru:"));
    EXPECT_EQ(read_bytes("doc.tex"), before);
    EXPECT_EQ(fs::status("doc.tex").permissions(), fs::perms(0444));
    EXPECT_TRUE(ed.doc.modified);
    EXPECT_FALSE(fs::exists("zzzzzzzz.~~~"));
    fs::remove("doc.tex");
    fs::remove("link.tex");
  }
}

// A small file system of its own, for the failures that permission bits
// cannot cause for root.
class SavingOnSmallDisk : public OnSmallDisk<Saving> {
 protected:
  // Checks that the failed save kept everything: the file, the text in
  // memory, the changed flag, and said so on the screen.
  void expect_kept(EditorOnScreen& run, const std::string& before) {
    EXPECT_EQ(read_bytes("mnt/doc.tex"), before);
    EXPECT_TRUE(run.ed->doc.modified);
    EXPECT_EQ(run.ed->doc.line_table[1].str(), "changed");
    EXPECT_TRUE(run.keys.finished());         // the message waited for its key
    EXPECT_FALSE(run.screen_shows("chyba"));  // and was taken away after it
  }
};

TEST_F(SavingOnSmallDisk, ReadOnlyDirectoryKeepsTheOldFile) {
  write_lines("mnt/doc.tex", {"on disk"});
  const std::string before = read_bytes("mnt/doc.tex");
  make_read_only();
  auto run = open("mnt/doc.tex", "x");
  run->ed->doc.line_table[1] = "changed";
  run->ed->doc.modified = true;
  EXPECT_FALSE(save_document(*run->ed));
  expect_kept(*run, before);
  EXPECT_EQ(files_in_mnt(), (Lines{"doc.tex"}));
}

TEST_F(SavingOnSmallDisk, FullDiskKeepsTheOldFileAndLeavesNoPartialFile) {
  write_lines("mnt/doc.tex", {"on disk"});
  const std::string before = read_bytes("mnt/doc.tex");
  test_files::fill_up("mnt/filler");
  auto run = open("mnt/doc.tex", "x");
  Editor& ed = *run->ed;
  for (int i = 1; i <= 200; ++i) ed.doc.line_table[i] = std::string(79, 'a');
  ed.doc.line_count = 200;
  ed.doc.line_table[1] = "changed";
  ed.doc.modified = true;
  EXPECT_FALSE(save_document(ed));
  expect_kept(*run, before);
  EXPECT_EQ(files_in_mnt(), (Lines{"doc.tex", "filler"}));
  EXPECT_EQ(ed.doc.line_count, 200);
}

// What the message window says, seen before its key is given.
TEST_F(SavingOnSmallDisk, MessageNamesTheErrorAndTheFile) {
  write_lines("mnt/doc.tex", {"on disk"});
  make_read_only();
  auto run = open("mnt/doc.tex");  // no key: the window stays up
  EXPECT_THROW(save_document(*run->ed), KeysExhausted);
  EXPECT_TRUE(run->screen_shows("chyba 5 pri zapise suboru:"));
  EXPECT_TRUE(run->screen_shows("mnt/doc.tex"));
}

// An expression added to a formula file that cannot be written back does
// not keep the document from the disk: the save reports the formula file
// and still writes the document; the database stays changed for the next
// save.
TEST_F(SavingOnSmallDisk, UnwritableFormulaFileStillSavesTheDocument) {
  fs::copy_file("f.frm", "mnt/f.frm");
  make_read_only();
  write_lines("doc.tex", {"on disk"});
  auto run = std::make_unique<EditorOnScreen>("x");
  Editor& ed = *run->ed;
  ASSERT_TRUE(start_editor(ed, {"doc.tex", "mnt/f.frm"}));
  ASSERT_TRUE(document_load_cycle(ed));
  read_as_code_page(ed);
  ed.doc.line_table[1] = "changed";
  ed.doc.modified = true;
  ed.session.formula_dirty = true;
  EXPECT_FALSE(save_document(ed));
  EXPECT_TRUE(run->keys.finished());  // the formula file's message waited for its key
  EXPECT_EQ(text_of("doc.tex"), (Lines{"changed"}));
  EXPECT_FALSE(ed.doc.modified);
  EXPECT_TRUE(ed.session.formula_dirty);
  EXPECT_EQ(run->screen.row_text(25).substr(0, 13), "    1  1    1");  // the status row is whole again
}

TEST_F(SavingOnSmallDisk, FailedAutosaveWaitsForAnotherFullCount) {
  write_lines("mnt/doc.tex", {"on disk"});
  make_read_only();
  auto run = open("mnt/doc.tex", "x");
  Editor& ed = *run->ed;
  ed.doc.modified = true;
  ed.doc.keys_since_save = ed.settings.autosave_limit;
  autosave(ed);
  EXPECT_EQ(ed.doc.keys_since_save, 0);
  EXPECT_TRUE(ed.doc.modified);
}

}  // namespace
