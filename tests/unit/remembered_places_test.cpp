// Every remembered place (the last edit, the jump mark, the block ends)
// stays inside the document after an edit, so that going back to it never
// leaves the cursor past the last line, where typed text would be lost.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/top/run_editor.h"
#include "editor_files.h"

namespace {

using namespace editor_files;
using test_files::write_bytes;

class RememberedPlaces : public InScratchDir {
 protected:
  void SetUp() override {
    InScratchDir::SetUp();
    std::filesystem::copy_file(std::string(SOURCE_DIR) + "/data/latex.frm", "latex.frm");
  }
  std::string run(const std::string& keys) {
    Screen screen;
    ScriptedKeys script(keys);
    run_editor(screen, script, {"doc.tex", "latex.frm"});
    return read_bytes("doc.tex");
  }
};

TEST_F(RememberedPlaces, TextTypedAtTheJumpMarkAfterABlockDeleteIsSaved) {
  // An edit on the last line, the last line deleted as a block, back to
  // the jump mark (the last edit): the cursor is on a line of the document,
  // and what is typed there is saved.
  write_bytes("doc.tex", "prvy\ndruhy\ntreti\n");
  EXPECT_EQ(run("X<A-h><A-F7>y<A-v>stratene<F9>"), "prvy\ndruhystratene\n");
  // An edit on line 2, lines 3 and 2 deleted, back: the text is saved on
  // the one line left.
  write_bytes("doc.tex", "prvy\ndruhy\ntreti\n");
  const std::string saved = run("<Up>W<Down><C-Left><C-Left><A-v>stratene<F9>");
  EXPECT_NE(saved.find("stratene"), std::string::npos) << saved;
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 1) << saved;
}

// A jump mark past the document (Alt+G to a line there, which Alt+V then
// reports as not found) is no place in the text: opening lines leaves it,
// so that it stays a line its field can hold (the fuzzer's find).
TEST_F(RememberedPlaces, AJumpMarkPastTheDocumentStaysAsGiven) {
  write_bytes("doc.tex", "prvy\ndruhy\n");
  Screen screen;
  ScriptedKeys script("<A-g>99999<Enter><C-Home><Enter><Enter><A-v>");
  EXPECT_THROW(run_editor(screen, script, {"doc.tex", "latex.frm"}), KeysExhausted);
  EXPECT_NE(screen.row_text(25).find("line 99999 ->not found"), std::string::npos) << screen.row_text(25);
}

}  // namespace
