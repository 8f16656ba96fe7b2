// Pasted text goes in as it stands: no keyboard layout (the shipped
// formula file starts in kb1, which swaps y and z), no typing aids, no
// completion; its line ends are the document's.
#include "editor/editing/paste.h"

#include <gtest/gtest.h>

#include "editor/top/run_editor.h"
#include "editor_files.h"

namespace {

using namespace editor_files;
using test_files::write_bytes;

class Paste : public InScratchDir {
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

const std::string kPasted = "{zatvorka} 1. m\xC3\xA1ja v lese, Druhy riadok: a! b?";

TEST_F(Paste, APastedParagraphComesBackByteForByte) {
  write_bytes("doc.tex", "\\section{\xC3\x9Avod}\n\nkoniec\n");
  // On the empty line 2: two lines pasted, the second ending the paste.
  EXPECT_EQ(run("<A-g>2<Enter><Paste>" + kPasted + "<Enter>druhy z y<Enter>tretí<Enter></Paste><F9>"),
            "\\section{\xC3\x9Avod}\n" + kPasted + "\ndruhy z y\ntret\xC3\xAD\n\nkoniec\n");
}

TEST_F(Paste, IntoTheMiddleOfALineAndWithCrLf) {
  write_bytes("doc.tex", "zaciatok koniec\n");
  EXPECT_EQ(run("<A-g>1<Enter><Right><Right><Right><Right><Right><Right><Right><Right><Right>"
                "<Paste>vlozene<Enter><C-Enter>dalej </Paste>X<F9>"),
            "zaciatok vlozene\ndalej Xkoniec\n")
      << "a CR LF is one line end, and typing goes on after the pasted text";
}

// A pasted line longer than a row: a run of a today's document, wrapped
// lines in a document in the code page.
TEST_F(Paste, ALongLineIsARunOrWrapped) {
  std::string line;
  for (int i = 1; i <= 30; ++i) line += "slovo" + std::to_string(i) + " ";
  write_bytes("doc.tex", "a\n");
  EXPECT_EQ(run("<A-g>1<Enter><End><Paste>" + line + "</Paste><F9>"), "a" + line + "\n");
  write_bytes("doc.tex", std::string(kCodePageLine) + "\r\na\r\n");
  const std::string saved = run("<A-g>2<Enter><End><Paste>" + line + "</Paste><F9>");
  const std::vector<std::string> lines = read_lines("doc.tex");
  ASSERT_GE(lines.size(), 5u) << saved;
  for (const std::string& l : lines) EXPECT_LE(l.size(), 79u);
  std::string joined;
  for (size_t i = 1; i + 1 < lines.size(); ++i) joined += lines[i];
  EXPECT_EQ(joined, "a" + line);
}

TEST(PastedText, LineEndsAndOtherKeys) {
  ScriptedKeys keys("ab<Enter>c<C-Enter>d<Enter><C-Enter>e<F5>\tf</Paste>");
  EXPECT_EQ(read_pasted_text(keys), "ab\nc\nd\ne\tf");
}

}  // namespace
