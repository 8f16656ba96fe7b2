// The rescue of unsaved text when the editor's run ends by a hang-up, a
// termination request or a run-time error: where it goes, what it holds,
// and what the user is told.
#include "editor/core/emergency_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "common/base/dos_error.h"
#include "common/hand_over/position_line.h"
#include "editor/core/document_loader.h"
#include "editor/core/startup.h"
#include "editor/top/run_editor.h"
#include "tests/unit/editor_files.h"

namespace {

using namespace editor_files;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Scripted keys, then the end of the input as a termination request makes
// it: no key can come any more.
class KeysThenHangUp : public KeySource {
 public:
  explicit KeysThenHangUp(std::string_view script) : keys_(script) {}
  uint8_t read_code() override {
    if (keys_.finished()) throw InputClosed(SIGHUP);
    return keys_.read_code();
  }

 private:
  ScriptedKeys keys_;
};

class EmergencySave : public InScratchDir {
 protected:
  // Runs the editor on `doc` until the keys run out; returns what it tells
  // the user on its way out.
  std::string run_until_hang_up(const std::string& doc, std::string_view keys) {
    Screen screen;
    KeysThenHangUp source(keys);
    try {
      run_editor(screen, source, {doc, "f.frm"});
    } catch (const InputClosed& e) {
      EXPECT_EQ(e.signal, SIGHUP);
      return e.farewell;
    }
    ADD_FAILURE() << "the editor ended by itself";
    return "";
  }
};

TEST_F(EmergencySave, UnsavedTextGoesBesideTheDocumentWithItsPositionLine) {
  write_lines("doc.tex", {kCodePageLine, "second"});
  EXPECT_EQ(run_until_hang_up("doc.tex", "<C-End><End>more"), "neulozeny text je v subore doc.tex.save");
  EXPECT_EQ(read_lines("doc.tex"), (Lines{kCodePageLine, "second"})) << "the document is not touched";
  EXPECT_FALSE(fs::exists("zzzzzzzz.~~~"));
  const Lines saved = read_lines("doc.tex.save");
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[1], "secondmore");
  const std::optional<PositionFields> f = parse_position_line(saved[2]);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->line_count, 2);
  EXPECT_EQ(f->cur_line, 2);
  EXPECT_EQ(f->cur_col, 11);
  EXPECT_EQ(fs::status("doc.tex.save").permissions(), fs::perms(0600)) << "the text may be private";
}

// The save never replaces a file: a name that is taken, by a file or a
// link, is passed over for the next number.
TEST_F(EmergencySave, TakenNamesArePassedOverNeverWrittenThrough) {
  write_lines("doc.tex", {"text"});
  write_lines("doc.tex.save", {"an older save"});
  write_lines("victim", {"keep"});
  fs::create_symlink("victim", "doc.tex.save.1");
  EXPECT_EQ(run_until_hang_up("doc.tex", "x"), "neulozeny text je v subore doc.tex.save.2");
  EXPECT_EQ(read_lines("doc.tex.save"), (Lines{"an older save"}));
  EXPECT_EQ(read_lines("victim"), (Lines{"keep"}));
  EXPECT_EQ(read_lines("doc.tex.save.2")[0], "xtext");
}

TEST_F(EmergencySave, NothingIsWrittenWithoutUnsavedChanges) {
  write_lines("doc.tex", {"text"});
  EXPECT_EQ(run_until_hang_up("doc.tex", "<Down><End>"), "");
  EXPECT_EQ(run_until_hang_up("doc.tex", "abc<A-F9>"), "");
  EXPECT_FALSE(fs::exists("doc.tex.save"));
  EXPECT_EQ(read_lines("doc.tex")[0], "abctext");
}

// The process's environment variable set for a test, and put back after.
class EnvironmentValue {
 public:
  EnvironmentValue(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~EnvironmentValue() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A new document from the template counts as changed. Where the
// document's directory takes no file, the text goes to the suite's state
// directory, else to the temporary directory; only when neither takes it
// is it lost, and the user is told so.
TEST_F(EmergencySave, NewDocumentAndTheSecondPlaces) {
  EXPECT_EQ(run_until_hang_up("new.tex", ""), "neulozeny text je v subore new.tex.save");
  EXPECT_EQ(read_lines("new.tex.save").size(), kTemplate.size() + 1);

  const std::string state = fs::absolute("state").string(), tmp = fs::absolute("tmp").string();
  const EnvironmentValue state_home("XDG_STATE_HOME", state);
  const EnvironmentValue tmpdir("TMPDIR", tmp);
  fs::create_directory(tmp);
  EXPECT_EQ(run_until_hang_up("gone/new.tex", ""), "neulozeny text je v subore " + state + "/pisar/new.tex.save");
  EXPECT_EQ(read_lines(state + "/pisar/new.tex.save").size(), kTemplate.size() + 1);
  EXPECT_EQ(fs::status(state + "/pisar").permissions(), fs::perms(0700)) << "made for the user alone";

  write_lines("state-is-a-file", {""});
  const EnvironmentValue no_state_home("XDG_STATE_HOME", fs::absolute("state-is-a-file").string());
  EXPECT_EQ(run_until_hang_up("gone/new.tex", ""), "neulozeny text je v subore " + tmp + "/new.tex.save");

  const EnvironmentValue no_tmpdir("TMPDIR", fs::absolute("state-is-a-file").string());
  EXPECT_EQ(run_until_hang_up("gone/new.tex", ""),
            "chyba 2 pri zapise suboru gone/new.tex.save: neulozeny text je strateny");
}

// A code-page text longer than a start loads (Enter on the last of 2999
// lines) is rescued in parts that each open, in the order of the text.
TEST_F(EmergencySave, ATextTooLongToOpenIsRescuedInPartsThatOpen) {
  Lines lines = {
      "pr\xA0"
      "ca"};  // a letter of the code page
  for (int i = 2; i <= 2999; ++i) lines.push_back("riadok " + std::to_string(i));
  write_lines("doc.tex", lines);
  EXPECT_EQ(run_until_hang_up("doc.tex", "<C-End><End><Enter>"),
            "neulozeny text (3000 riadkov, viac nez sa da otvorit naraz) je po castiach v suboroch doc.tex.save "
            "doc.tex.save.1");
  const Lines first = read_lines("doc.tex.save"), second = read_lines("doc.tex.save.1");
  ASSERT_EQ(first.size(), 2999u);
  EXPECT_EQ(first[0],
            "pr\xA0"
            "ca");
  EXPECT_EQ(first[2998], "riadok 2999");
  EXPECT_EQ(second, (Lines{""}));
  for (const char* part : {"doc.tex.save", "doc.tex.save.1"}) {
    EditorOnScreen e;
    ASSERT_TRUE(start_editor(*e.ed, {part, "f.frm"}));
    EXPECT_TRUE(document_load_cycle(*e.ed)) << part << " opens";
    EXPECT_EQ(e.ed->doc.kind, part == std::string("doc.tex.save") ? DocumentKind::CodePage : DocumentKind::Today);
    EXPECT_EQ(e.ed->session.refusal, "") << part;
  }
}

// On a full disk the save fails whole: no empty or partial NAME.save is
// left to look like a rescued text, nor a temporary file.
TEST_F(EmergencySave, FullDiskLeavesNoSaveFile) {
  fs::create_directory("mnt");
  const test_files::Mount disk(fs::absolute("mnt"), "size=64k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root and mount rights)";
  write_lines("mnt/doc.tex", {"text"});
  test_files::fill_up("mnt/filler");
  std::string keys;
  for (int i = 0; i < 100; ++i) keys += std::string(70, 'a') + "<Enter>";
  const std::string told = run_until_hang_up("mnt/doc.tex", keys);
  EXPECT_EQ(test_files::files_in("mnt"), (Lines{"doc.tex", "filler"}));
  // The text went to the second place.
  const std::string rescued = told.substr(told.rfind(' ') + 1);
  EXPECT_EQ(told, "neulozeny text je v subore " + rescued);
  EXPECT_EQ(read_lines(rescued).size(), 101u);
}

// A formula file that cannot be written: the first leaving key reports
// it and stays; the next asks again, and "n" ends the editor with the
// run-time error, the database changes rescued first (beside the document
// when the formula file's directory takes no file).
TEST_F(EmergencySave, RunTimeErrorRescuesTheDatabaseChanges) {
  fs::create_directory("mnt");
  test_files::Mount disk(fs::absolute("mnt"), "size=64k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root and mount rights)";
  fs::copy_file("f.frm", "mnt/f.frm");
  ASSERT_TRUE(disk.make_read_only());
  write_lines("doc.tex", {"text"});
  Screen screen;
  // Alt+F9 reports the formula file; Ctrl+F9 then asks, and on "n" the
  // file is tried (and reported) once more.
  ScriptedKeys keys("abc<A-F4>k<A-F9>k<C-F9>nk");
  try {
    run_editor(screen, keys, {"doc.tex", "mnt/f.frm"});
    ADD_FAILURE() << "the editor ended without the error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(runtime_error_report(e), "Runtime error 5 at formula file.");
    EXPECT_EQ(e.farewell, "neulozeny subor formul je v subore f.frm.save");
  }
  EXPECT_TRUE(keys.finished());
  const Lines rescued = read_lines("f.frm.save");
  EXPECT_NE(std::find(rescued.begin(), rescued.end(), "abc"), rescued.end()) << "the added expression";
}

// Changes of the formula database are kept too, beside the formula file,
// which stays as it was.
TEST_F(EmergencySave, ChangedFormulaFileGoesBesideItToo) {
  write_lines("doc.tex", {"text"});
  const std::string formulas_before = read_bytes("f.frm");
  EditorOnScreen e;
  ASSERT_TRUE(start_editor(*e.ed, {"doc.tex", "f.frm"}) && document_load_cycle(*e.ed));
  e.ed->session.formula_dirty = true;
  e.ed->settings.autosave_limit = 321;
  EXPECT_EQ(emergency_save(*e.ed), "neulozeny subor formul je v subore f.frm.save");
  EXPECT_EQ(read_lines("f.frm.save")[285], "n321");
  EXPECT_EQ(read_bytes("f.frm"), formulas_before);
  e.ed->doc.modified = true;
  EXPECT_EQ(emergency_save(*e.ed),
            "neulozeny text je v subore doc.tex.save\nneulozeny subor formul je v subore f.frm.save.1");
}

}  // namespace

namespace {

// A name as long as the file system takes: the temporary and the rescue
// names are cut to fit, so that the text is saved and rescued all the same.
TEST_F(EmergencySave, ALongNameIsSavedAndRescued) {
  for (const size_t length : {size_t(248), size_t(250), size_t(255)}) {
    const std::string doc = std::string(length - 4, 'd') + ".tex";
    write_lines(doc, {kCodePageLine, "second"});
    {
      Screen screen;
      ScriptedKeys keys("<C-End><End>ulozene<F9>");
      run_editor(screen, keys, {doc, "f.frm"});
      EXPECT_EQ(read_lines(doc)[1], "secondulozene") << length << ": F9 saves a long name";
    }
    const std::string farewell = run_until_hang_up(doc, "<C-End><End>X");
    const std::string rescued = farewell.substr(farewell.rfind(' ') + 1);
    EXPECT_LE(rescued.size(), 255u) << farewell;
    EXPECT_EQ(read_lines(rescued)[1], "secondulozeneX") << length << ": " << farewell;
    fs::remove(rescued);
    fs::remove(doc);
  }
}

}  // namespace
