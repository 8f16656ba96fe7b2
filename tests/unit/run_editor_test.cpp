// Whole runs of the editor on an in-memory screen: start-up, the main loop
// and a leaving key.
#include <gtest/gtest.h>

#include "common/encodings/codepage.h"
#include "common/terminal/key_source.h"
#include "editor/top/run_editor.h"
#include "editor_files.h"

namespace {

using namespace editor_files;
using Lines = std::vector<std::string>;

class RunEditor : public InScratchDir {};

TEST_F(RunEditor, F9SavesANewDocumentAndQuits) {
  Screen screen;
  ScriptedKeys keys("<F9>");
  EXPECT_EQ(run_editor(screen, keys, {"novy.tex", "f.frm"}), 0);
  EXPECT_TRUE(keys.finished());
  const Lines saved = read_lines("novy.tex");
  ASSERT_EQ(saved.size(), 6u);
  EXPECT_EQ(saved[3], "\\begin{document}");
  EXPECT_EQ(saved[5].substr(0, 4), "% 11");
  EXPECT_EQ(read_lines("corob.tmz"), (Lines{"  11   1", "novy.tex", "", "", ""}));
  EXPECT_EQ(screen.row_text(1), std::string(80, ' '));  // the whole screen cleared
}

TEST_F(RunEditor, CtrlF9OnAnUnchangedDocumentQuitsWithoutSaving) {
  write_lines("doc.tex", {"a", "b"});
  Screen screen;
  ScriptedKeys keys("<C-F9>");
  EXPECT_EQ(run_editor(screen, keys, {"doc.tex", "f.frm"}), 0);
  EXPECT_EQ(read_lines("doc.tex"), (Lines{"a", "b"}));
  EXPECT_EQ(read_lines("corob.tmz")[0], "  11   1");
}

TEST_F(RunEditor, EndsAtStartUpWithoutReadingKeys) {
  Screen screen;
  ScriptedKeys keys("");
  std::string refusal;
  EXPECT_EQ(run_editor(screen, keys, {"doc.tex", "none.frm"}, &refusal), 0);
  EXPECT_NE(screen.row_text(1).find("chyba pri otvoreni suboru formul"), std::string::npos);
  EXPECT_EQ(refusal, "chyba pri otvoreni suboru formul");
}

// A refused document's message, shown on the screen, is also handed out on
// one line, for the standard error where the driver reads it.
TEST_F(RunEditor, ARefusedDocumentsMessageIsHandedOut) {
  std::string many;  // more characters without a place than there are stand-ins
  for (char32_t c = 0x2190; c < 0x2190 + 49; ++c) codepage::append_utf8(many, c);
  test_files::write_bytes("many.tex", "ok\r\n" + many + "\r\n");
  write_lines("long.tex", {kCodePageLine, std::string(85, 'x')});  // in the code page
  const struct {
    const char* doc;
    const char* message;
  } cases[] = {
      {"many.tex", "subor ma 49 roznych znakov mimo kodovej stranky, miesto je pre menej"},
      {"long.tex", "riadok c. 2 ma viac nez 79 znakov (zalom)"},
  };
  for (const auto& c : cases) {
    Screen screen;
    ScriptedKeys keys("");
    std::string refusal;
    EXPECT_EQ(run_editor(screen, keys, {c.doc, "f.frm"}, &refusal), 0);
    EXPECT_EQ(refusal, c.message);
  }
  // A document that loads hands out nothing.
  Screen screen;
  ScriptedKeys keys("<C-F9>n");
  std::string refusal = "unset";
  run_editor(screen, keys, {"long2.tex", "f.frm"}, &refusal);
  EXPECT_EQ(refusal, "");
}

// A test script that ends before a leaving key ends the run with it.
TEST_F(RunEditor, RunningOutOfKeysPropagates) {
  Screen screen;
  ScriptedKeys keys("");
  EXPECT_THROW(run_editor(screen, keys, {"doc.tex", "f.frm"}), KeysExhausted);
}

// Alt+F5 steps through the messages of the last typesetting: the errors
// in the order of the log (one in a chapter in a subfolder), then an
// undefined reference, and wraps; a message in the other file switches to
// it at the message's line. The editor starts as the driver starts it
// after the failed run: on the chapter at the first error, with the log.
TEST_F(RunEditor, AltF5StepsThroughTheMessagesOfTheLastTypesetting) {
  std::filesystem::create_directory("kapitoly");
  Lines main_lines, chapter_lines;
  for (int i = 1; i <= 40; ++i) main_lines.push_back("hlavny " + std::to_string(i));
  for (int i = 1; i <= 30; ++i) chapter_lines.push_back("kapitola " + std::to_string(i));
  write_lines("praca.tex", main_lines);
  write_lines("kapitoly/uvod.tex", chapter_lines);
  test_files::write_bytes(
      "praca.log",
      "(./praca.tex\n"
      "LaTeX Warning: Reference `nikde' on page 1 undefined on input line 5.\n"
      "(./kapitoly/uvod.tex\n./kapitoly/uvod.tex:3: Undefined control sequence.\nl.3 \\nedefinovany\n)\n"
      "./praca.tex:28: Undefined control sequence.\nl.28 Tu je \\chyba\n"
      "./praca.tex:31: Missing $ inserted.\n)\n");
  const struct {
    int presses;
    std::string status;  // the start of the status row
    std::string text;    // the text row the cursor stands on
  } steps[] = {
      {0, "riadok 3: Undefined control sequence. \\nedefinovany", "kapitola 3"},
      {1, "2/4 riadok 28: Undefined control sequence. Tu je \\chyba", "hlavny 28"},
      {2, "3/4 riadok 31: Missing $ inserted.", "hlavny 31"},
      {3, "4/4 riadok 5: Reference `nikde' on page 1 undefined on input line 5.", "hlavny 5"},
      {4, "1/4 riadok 3: Undefined control sequence. \\nedefinovany", "kapitola 3"},
  };
  for (const auto& step : steps) {
    Screen screen;
    std::string script;
    for (int i = 0; i < step.presses; ++i) script += "<A-F5>";
    ScriptedKeys keys(script);
    EXPECT_THROW(run_editor(screen, keys, {"kapitoly/uvod.tex", "f.frm", "3", "praca.log"}), KeysExhausted);
    EXPECT_EQ(screen.row_text(25).substr(0, step.status.size()), step.status) << step.presses << " presses";
    EXPECT_EQ(screen.row_text(screen.cursor_row()).substr(0, step.text.size()), step.text)
        << step.presses << " presses";
  }
}

// Without messages, or without a log, Alt+F5 says so and stays.
TEST_F(RunEditor, AltF5WithoutMessagesSaysSo) {
  write_lines("doc.tex", {"a", "b"});
  for (const bool with_log : {false, true}) {
    if (with_log) test_files::write_bytes("doc.log", "(./doc.tex\nOutput written on doc.pdf (1 page).\n)\n");
    Screen screen;
    ScriptedKeys keys("<A-F5>");
    EXPECT_THROW(run_editor(screen, keys, {"doc.tex", "f.frm"}), KeysExhausted);
    EXPECT_EQ(screen.row_text(25).substr(0, 30),
              std::string(with_log ? "protokol prekladu nehlasi chyb" : "nie je protokol prekladu doc.l"));
  }
}

// The window's title names the document, marked while it has unsaved
// changes.
TEST_F(RunEditor, TheTitleMarksUnsavedChanges) {
  for (const auto& [keys, title] : {std::pair{"", "doc.tex"}, {"x", "* doc.tex"}, {"x<A-F9>", "doc.tex"}}) {
    write_lines("doc.tex", {"text"});
    Screen screen;
    ScriptedKeys script(keys);
    EXPECT_THROW(run_editor(screen, script, {"doc.tex", "f.frm"}), KeysExhausted);
    EXPECT_EQ(screen.title(), title) << keys;
  }
}

}  // namespace
