// Whole runs of the editor on an in-memory screen: start-up, the main loop
// and a leaving key.
#include <gtest/gtest.h>

#include "common/codepage.h"
#include "common/key_source.h"
#include "editor/core/startup.h"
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
  write_lines("long.tex", {std::string(85, 'x')});
  const struct {
    const char* doc;
    const char* message;
  } cases[] = {
      {"many.tex", "subor ma 49 roznych znakov mimo kodovej stranky, miesto je pre menej"},
      {"long.tex", "riadok c. 1 ma viac nez 79 znakov (zalom)"},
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

}  // namespace
