#include "editor/core/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/base/dos_error.h"
#include "common/hand_over/position_line.h"
#include "editor/core/action_file.h"
#include "editor/core/document_loader.h"
#include "editor/core/editor.h"
#include "editor_files.h"

namespace {

using namespace editor_files;

using Args = std::vector<std::string>;

class Startup : public InScratchDir {
 protected:
  // Start-up and the first document load cycle.
  bool start(const Args& args) { return start_editor(*e.ed, args) && document_load_cycle(*e.ed); }
  Editor& ed() { return *e.ed; }
  EditorOnScreen e;
};

// A position line as a save writes it, for a document of `lines` lines.
PositionFields recorded(int lines) {
  PositionFields f;
  f.next_action = 1;
  f.cur_col = 7;
  f.scr_row = 12;
  f.kb_layout = 3;
  f.doubled_keys = 1;
  f.expr_mode = 1;
  f.line_count = lines;
  f.cur_line = 50;
  f.block_start = 10;
  f.block_end = 20;
  f.jump_col = 4;
  f.jump_line = 30;
  f.jump_row = 5;
  f.brace_balance = 2;
  f.env_balance = 1;
  f.bg_field = -4;
  f.text_layout = 5;
  f.math_state = 2;
  return f;
}

void write_document(const std::string& name, int lines, const PositionFields& f) {
  std::vector<std::string> text = numbered_lines(lines);
  text.push_back(format_position_line(f));
  write_lines(name, text);
}

TEST_F(Startup, MissingDocumentStartsFromTheTemplate) {
  ASSERT_TRUE(start({"new.tex", "f.frm"}));
  EXPECT_EQ(ed().doc.line_count, 5);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(ed().doc.line_table[i].str(), kTemplate[size_t(i - 1)]);
  EXPECT_EQ(ed().view.cur_line, 4);
  EXPECT_EQ(ed().view.scr_row, 22);
  EXPECT_EQ(ed().view.cur_col, int(kTemplate[3].size()) + 1);
  EXPECT_EQ(e.screen.cursor_col(), int(kTemplate[3].size()) + 1);
  EXPECT_EQ(e.screen.cursor_row(), 22 + 1);
  EXPECT_EQ(ed().modes.kb_layout, 1);
  EXPECT_EQ(ed().modes.text_layout, 1);
  EXPECT_EQ(ed().modes.math_bg, 6);
  EXPECT_EQ(ed().settings.autosave_limit, 500);
  EXPECT_TRUE(ed().doc.modified);
  EXPECT_FALSE(ed().doc.on_disk);
  EXPECT_EQ(ed().block.block_start, 0);
  EXPECT_EQ(ed().doc.body_start, 4);  // the template's "\begin{document}"
  EXPECT_EQ(ed().doc.lines_max, 3000);
  EXPECT_TRUE(e.screen_shows("new.tex"));
}

TEST_F(Startup, ResumesFromThePositionLine) {
  write_document("doc.tex", 120, recorded(120));
  ASSERT_TRUE(start({"doc.tex", "f.frm", "99"}));
  EXPECT_EQ(ed().doc.line_count, 120);  // the position line is gone
  EXPECT_EQ(ed().view.cur_line, 99);    // argument 3
  EXPECT_EQ(ed().view.scr_row, 23);
  EXPECT_EQ(ed().view.cur_col, 1);
  EXPECT_EQ(ed().block.block_start, 10);
  EXPECT_EQ(ed().block.block_end, 20);
  EXPECT_EQ(ed().modes.kb_layout, 3);
  EXPECT_FALSE(ed().modes.typing_aids);
  EXPECT_EQ(ed().modes.expr_mode, 1);
  EXPECT_EQ(ed().view.jump_line, 30);
  EXPECT_EQ(ed().view.jump_col, 4);
  EXPECT_EQ(ed().view.jump_row, 5);
  EXPECT_EQ(ed().doc.brace_balance, 2);
  EXPECT_EQ(ed().doc.env_balance, 1);
  EXPECT_EQ(ed().modes.bg_colour, 4);
  EXPECT_EQ(ed().modes.text_layout, 5);
  EXPECT_EQ(ed().modes.math_state, 2);
  EXPECT_EQ(ed().session.next_action, 1);
  EXPECT_FALSE(ed().doc.modified);
  EXPECT_TRUE(ed().doc.on_disk);
  EXPECT_EQ(ed().view.edit_line, 50);  // the last-edit place is taken before the jump
  EXPECT_EQ(ed().view.goto_arg, 0);
}

TEST_F(Startup, WithoutArgumentThreeTheRecordedPlaceIsKept) {
  write_document("doc.tex", 120, recorded(120));
  ASSERT_TRUE(start({"doc.tex", "f.frm"}));
  EXPECT_EQ(ed().view.cur_line, 50);
  EXPECT_EQ(ed().view.scr_row, 12);
  EXPECT_EQ(ed().view.cur_col, 7);
  EXPECT_EQ(e.screen.cursor_col(), 7);
  EXPECT_EQ(e.screen.cursor_row(), 12 + 1);
}

// Another program removed a line: the recorded places may be gone.
TEST_F(Startup, ShortenedFileGoesToTheLastLineWithoutBlock) {
  write_document("doc.tex", 119, recorded(120));
  ASSERT_TRUE(start({"doc.tex", "f.frm"}));
  EXPECT_EQ(ed().doc.line_count, 119);
  EXPECT_EQ(ed().view.cur_line, 119);
  EXPECT_EQ(ed().view.scr_row, 23);
  EXPECT_EQ(ed().block.block_start, 0);
  EXPECT_EQ(ed().block.block_end, -1);
  EXPECT_EQ(ed().modes.bg_colour, 0);
  EXPECT_EQ(ed().session.next_action, 0);
  EXPECT_EQ(ed().doc.brace_balance, 0);
  EXPECT_EQ(ed().view.cur_col, 7);       // kept as read
  EXPECT_EQ(ed().modes.kb_layout, 3);    // kept as read
  EXPECT_EQ(ed().modes.text_layout, 5);  // kept as read
  EXPECT_EQ(ed().modes.math_state, 2);   // kept as read
}

TEST_F(Startup, ArgumentThreeChoosesTheLine) {
  PositionFields f = recorded(300);
  f.block_start = 200;
  f.block_end = 250;
  const struct {
    std::string arg;
    int line;
  } cases[] = {
      {"-7", 200 + 7 - 3 - 1},  // line 7 of the exported block
      {"12", 12},
      {"500", 300},  // beyond the end: the last line
      {"-400", 300},
      {"x", 50},  // not a number: no jump
  };
  for (const auto& c : cases) {
    write_document("doc.tex", 300, f);
    EditorOnScreen run;
    ASSERT_TRUE(start_editor(*run.ed, {"doc.tex", "f.frm", c.arg}));
    ASSERT_TRUE(document_load_cycle(*run.ed));
    EXPECT_EQ(run.ed->view.cur_line, c.line) << c.arg;
    if (c.arg != "x") {
      EXPECT_EQ(run.ed->view.cur_col, 1) << c.arg;
      EXPECT_EQ(run.ed->view.scr_row, 23) << c.arg;
    }
  }
  // A number past the longest document is taken as its last line.
  EditorOnScreen far;
  ASSERT_TRUE(start_editor(*far.ed, {"doc.tex", "f.frm", "99999999"}));
  EXPECT_EQ(far.ed->session.line_arg, kRunLinesMax);
}

// Code 15 marked a block for typesetting; it is cleared again unless the
// driver sends the cursor to one of its lines.
TEST_F(Startup, CodeFifteenClearsItsBlockUnlessArgumentThreeIsGiven) {
  PositionFields f = recorded(120);
  f.next_action = 15;
  for (const bool with_line : {false, true}) {
    write_document("doc.tex", 120, f);
    EditorOnScreen run;
    Args args = {"doc.tex", "f.frm"};
    if (with_line) args.push_back("-2");
    ASSERT_TRUE(start_editor(*run.ed, args));
    ASSERT_TRUE(document_load_cycle(*run.ed));
    EXPECT_EQ(run.ed->block.block_start, with_line ? 10 : 0);
    EXPECT_EQ(run.ed->block.block_end, with_line ? 20 : -1);
  }
}

// Argument 3 belongs to the document named at start; a document loaded
// later in the run goes where its own position line says.
TEST_F(Startup, ReloadTakesTheNextDocumentsOwnPlace) {
  write_document("doc.tex", 120, recorded(120));
  PositionFields other = recorded(80);
  other.cur_line = 70;
  write_document("other.tex", 80, other);
  ASSERT_TRUE(start({"doc.tex", "f.frm", "12"}));
  EXPECT_EQ(ed().view.cur_line, 12);
  ed().doc.modified = true;
  ed().doc.name = "other.tex";
  ed().session.reload_document = true;
  ASSERT_TRUE(document_load_cycle(ed()));
  EXPECT_EQ(ed().doc.line_count, 80);
  EXPECT_EQ(ed().view.cur_line, 70);
  EXPECT_FALSE(ed().doc.modified);
  EXPECT_FALSE(ed().session.reload_document);
  EXPECT_EQ(ed().doc.keys_since_save, 0);
}

// The driver starts the editor on an error's line also in a chapter that
// was never saved by the editor and has no position line.
TEST_F(Startup, ArgumentThreeGoesToItsLineAlsoWithoutAPositionLine) {
  write_lines("doc.tex", numbered_lines(40));
  ASSERT_TRUE(start({"doc.tex", "f.frm", "12"}));
  EXPECT_EQ(ed().view.cur_line, 12);
  EXPECT_EQ(ed().view.scr_row, 23);
  EXPECT_EQ(ed().view.cur_col, 1);
}

TEST_F(Startup, LastLineThatFailsTheRuleStaysText) {
  std::string last = format_position_line(recorded(10));
  last[69] = 'x';  // column 70
  std::vector<std::string> text = numbered_lines(10);
  text.push_back(last);
  write_lines("doc.tex", text);
  ASSERT_TRUE(start({"doc.tex", "f.frm"}));
  EXPECT_EQ(ed().doc.line_count, 11);
  EXPECT_EQ(ed().doc.line_table[11].str(), last);
  EXPECT_EQ(ed().view.cur_line, 11);
  EXPECT_EQ(ed().view.cur_col, 1);
  EXPECT_EQ(ed().session.next_action, 0);
}

// Values another program wrote out of range are kept where the screen and
// the line table can use them.
TEST_F(Startup, RecordedPlacesOutOfRangeAreKeptInRange) {
  PositionFields f = recorded(40);
  f.scr_row = 99;
  f.cur_col = 0;
  f.block_start = 35;
  f.block_end = 60;
  f.jump_line = 900;
  write_document("doc.tex", 40, f);
  ASSERT_TRUE(start({"doc.tex", "f.frm"}));
  EXPECT_EQ(ed().view.scr_row, 23);
  EXPECT_EQ(ed().view.cur_col, 1);
  EXPECT_EQ(ed().block.block_start, 0);
  EXPECT_EQ(ed().view.jump_line, 1);
}

// Modes outside their values (written by hand or by another program) take
// their starting values, so that switching them and saving again gives a
// position line that the next start still recognises.
TEST_F(Startup, RecordedModesOutsideTheirValuesTakeTheirStartingValues) {
  PositionFields f = recorded(60);
  f.next_action = 99;
  f.kb_layout = 42;
  f.doubled_keys = 11;
  f.expr_mode = 3;
  f.bg_field = -9999;
  f.text_layout = -5;
  f.math_state = 300;
  write_document("doc.tex", 60, f);
  ASSERT_TRUE(start({"doc.tex", "f.frm"}));
  EXPECT_EQ(ed().session.next_action, 0);
  EXPECT_EQ(ed().modes.kb_layout, 2);
  EXPECT_TRUE(ed().modes.typing_aids);
  EXPECT_EQ(ed().modes.expr_mode, 0);
  EXPECT_EQ(ed().modes.bg_colour, 0);
  EXPECT_EQ(ed().modes.text_layout, 2);
  EXPECT_EQ(ed().modes.math_state, 0);
  // Recorded values inside their ranges stay as they were.
  write_document("doc.tex", 60, recorded(60));
  EditorOnScreen again;
  ASSERT_TRUE(start_editor(*again.ed, {"doc.tex", "f.frm"}) && document_load_cycle(*again.ed));
  EXPECT_EQ(again.ed->modes.kb_layout, 3);
  EXPECT_FALSE(again.ed->modes.typing_aids);
  EXPECT_EQ(again.ed->modes.text_layout, 5);
  EXPECT_EQ(again.ed->modes.math_state, 2);
  EXPECT_EQ(again.ed->modes.bg_colour, 4);
}

TEST_F(Startup, EmptyFileStartsAsOneEmptyLine) {
  write_lines("empty.tex", {});
  ASSERT_TRUE(start({"empty.tex", "f.frm"}));
  EXPECT_EQ(ed().doc.line_count, 1);
  EXPECT_EQ(ed().doc.line_table[1].size(), 0u);
  EXPECT_EQ(ed().view.cur_line, 1);
  EXPECT_FALSE(ed().doc.modified);
  EXPECT_TRUE(ed().doc.on_disk);
}

// Of a document in the code page (here one that declares it on line 1).
TEST_F(Startup, RefusesTooManyLinesAndTooLongLines) {
  const auto numbered_lines = [](int n) {
    std::vector<std::string> lines = editor_files::numbered_lines(n);
    lines[0] = kCodePageLine;
    return lines;
  };
  const std::string line80(80, 'a'), line79(79, 'a');
  std::vector<std::string> long_on_12 = numbered_lines(20);
  long_on_12[11] = line80;
  std::vector<std::string> with_79 = numbered_lines(20);
  with_79[11] = line79;
  // The largest document, saved: its position line is line 3000.
  PositionFields f = recorded(2999);
  f.cur_line = 2999;
  std::vector<std::string> largest_saved = numbered_lines(2999);
  largest_saved.push_back(format_position_line(f));
  std::vector<std::string> position_line_not_last = largest_saved;
  position_line_not_last.push_back("more");
  const struct {
    std::vector<std::string> lines;
    const char* message;  // nullptr: loads
  } cases[] = {
      {numbered_lines(2999), nullptr},
      {numbered_lines(3000), "bohuzial subor ma nad 3000"},
      {long_on_12, "riadok c. 12 ma viac nez 79 znakov (zalom)"},
      {with_79, nullptr},
      {largest_saved, nullptr},
      {position_line_not_last, "bohuzial subor ma nad 3000"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove("corob.tmz");
    write_lines("doc.tex", c.lines);
    EditorOnScreen run;
    ASSERT_TRUE(start_editor(*run.ed, {"doc.tex", "f.frm"}));
    const bool loaded = document_load_cycle(*run.ed);
    EXPECT_EQ(loaded, c.message == nullptr);
    if (loaded) {
      EXPECT_EQ(run.ed->doc.line_count, std::min(int(c.lines.size()), 2999));
      continue;
    }
    EXPECT_TRUE(run.screen_shows(c.message)) << c.message;
    EXPECT_TRUE(run.ed->session.ending);
    EXPECT_EQ(read_lines("corob.tmz"), (std::vector<std::string>{"  11   1", "doc.tex", "", "", ""}));
  }
}

// A name taken by a directory, a FIFO or a device is no document: reading
// it would block or never end, and saving a new document there would write
// into the device. Start-up shows why it ends and hands the driver code 11.
TEST_F(Startup, RefusesADocumentThatIsNoRegularFile) {
  ASSERT_EQ(::mkfifo("pipe.tex", 0600), 0);
  std::filesystem::create_directory("folder.tex");
  for (const char* name : {"/dev/null", "pipe.tex", "folder.tex"}) {
    std::filesystem::remove("corob.tmz");
    EditorOnScreen run;
    ASSERT_TRUE(start_editor(*run.ed, {name, "f.frm"}));
    EXPECT_FALSE(document_load_cycle(*run.ed)) << name;
    EXPECT_TRUE(run.screen_shows("subor " + std::string(name) + " nie je obycajny subor")) << name;
    EXPECT_TRUE(run.ed->session.ending);
    EXPECT_EQ(read_lines("corob.tmz"), (std::vector<std::string>{"  11   1", name, "", "", ""}));
  }
  EXPECT_TRUE(std::filesystem::is_fifo("pipe.tex"));
}

// A document name with a control character (a newline would end line 2 of
// the action file early) stops the start with a message, from the command
// line or from the name list; no action file names it.
TEST_F(Startup, RefusesANameWithAControlCharacter) {
  write_lines("meno.tmz", {"zly\tnazov.tex"});
  write_lines("cursor.tmz", {"  1  2"});
  for (const std::string name : {"a\nb.tex", "x\x7f.tex", ""}) {
    EditorOnScreen run;
    EXPECT_FALSE(start_editor(*run.ed, {name, "f.frm"}));
    EXPECT_EQ(run.screen.row_text(1).substr(0, 35), "nazov suboru obsahuje riadiaci znak");
    EXPECT_TRUE(run.ed->session.ending);
    EXPECT_FALSE(std::filesystem::exists("corob.tmz"));
  }
}

TEST_F(Startup, StopsWithoutFormulaFile) {
  const struct {
    Args args;
    const char* message;
  } cases[] = {
      {{"doc.tex"}, "chyba druhy  parameter: formuly"},
      {{"doc.tex", ""}, "chyba druhy  parameter: formuly"},
      {{"doc.tex", "missing.frm"}, "chyba pri otvoreni suboru formul"},
      {{"doc.tex", "folder.frm"}, "chyba pri otvoreni suboru formul"},
      {{"doc.tex", "pipe.frm"}, "chyba pri otvoreni suboru formul"},
      {{"doc.tex", "/dev/zero"}, "chyba pri otvoreni suboru formul"},
  };
  std::filesystem::create_directory("folder.frm");
  ASSERT_EQ(::mkfifo("pipe.frm", 0600), 0);
  for (const auto& c : cases) {
    EditorOnScreen run;
    EXPECT_FALSE(start_editor(*run.ed, c.args));
    EXPECT_EQ(run.screen.row_text(1).substr(0, std::string_view(c.message).size()), c.message);
    // The message is a line of its own: the cursor waits at the start of the next row.
    EXPECT_EQ(run.screen.cursor_col(), 1) << c.message;
    EXPECT_EQ(run.screen.cursor_row(), 2) << c.message;
    EXPECT_FALSE(std::filesystem::exists("corob.tmz"));
  }
}

TEST_F(Startup, CarriesSearchTextAndLineClipFromTheActionFile) {
  write_lines("corob.tmz", {"   1   1", "old.tex", "& x", "hladaj", "\\alpha"});
  ASSERT_TRUE(start({"doc.tex", "f.frm"}));
  EXPECT_EQ(ed().session.last_search.str(), "hladaj");
  EXPECT_EQ(ed().clip.clip_text.str(), "\\alpha");
}

TEST_F(Startup, ActionFileLineThreeIsTheLastLineFromItsAmpersand) {
  const struct {
    std::string last;
    std::string line3;
  } cases[] = {
      {"% zalom & slovnik dalsie", "& slovnik dalsie"},
      {"% bez znaku", ""},
  };
  for (const auto& c : cases) {
    write_lines("doc.tex", {"a", "b", c.last});
    EditorOnScreen run;
    ASSERT_TRUE(start_editor(*run.ed, {"doc.tex", "f.frm"}));
    ASSERT_TRUE(document_load_cycle(*run.ed));
    run.ed->session.next_action = next_action::View;
    run.ed->session.last_search = "abc";
    write_action_file(*run.ed);
    EXPECT_EQ(read_lines("corob.tmz"), (std::vector<std::string>{"   2   1", "doc.tex", c.line3, "abc", ""}));
  }
}

TEST_F(Startup, DocumentNameFromTheNameList) {
  // No name list: entry 1 is "xxxxxxxx.xxx", made from the template.
  {
    EditorOnScreen run;
    ASSERT_TRUE(start_editor(*run.ed, {"", "f.frm"}));
    EXPECT_EQ(run.ed->doc.name, "xxxxxxxx.xxx");
    EXPECT_EQ(run.ed->session.name_prev, 19);
    EXPECT_EQ(run.ed->session.name_list[19], " --- load file ---");
  }
  std::vector<std::string> names = {"prvy.tex", "a-name-longer-than-thirty-characters-kept-whole.tex"};
  names.resize(18);
  write_lines("meno.tmz", names);
  write_lines("cursor.tmz", {"  2 25"});
  EditorOnScreen run;
  ASSERT_TRUE(start_editor(*run.ed, {"", "f.frm"}));
  EXPECT_EQ(run.ed->session.name_index, 2);
  EXPECT_EQ(run.ed->session.name_prev, 19);  // out of range reads as 19
  EXPECT_EQ(run.ed->doc.name, names[1]);
}

TEST_F(Startup, NameListWithoutCursorFileIsARunTimeError) {
  write_lines("meno.tmz", {"a.tex"});
  EditorOnScreen run;
  try {
    start_editor(*run.ed, {"", "f.frm"});
    FAIL() << "no error";
  } catch (const RuntimeError& err) {
    EXPECT_EQ(err.code, 2);
  }
}

TEST_F(Startup, BodyStartFromTheDocumentPrefixOrBeginDocument) {
  write_lines("doc.tex", {"\\documentclass{x}", "%%", "\\begin{document}", "text", "more", "end"});
  ASSERT_TRUE(start({"doc.tex", "f.frm"}));
  EXPECT_EQ(ed().doc.body_start, 3);
  ed().formulas.expressions[2592] = "%%";
  EXPECT_EQ(find_body_start(ed()), 2);
  // The last line of a short document is not searched.
  ed().doc.line_count = 3;
  ed().formulas.expressions[2592].clear();
  EXPECT_EQ(find_body_start(ed()), 0);
}

}  // namespace
