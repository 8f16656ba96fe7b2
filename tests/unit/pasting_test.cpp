// Pasted text through the whole editor: it goes in as it stands: no
// keyboard layout (the shipped formula file starts in kb1, which swaps y and
// z), no typing aids, no completion; its line ends are the document's.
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

// „ “ – … pasted into a UTF-8 document that holds none of them yet get
// stand-ins and are saved as pasted.
TEST_F(Paste, CharactersTheCodePageLacksArePastedAsTheyAre) {
  write_bytes("doc.tex", "x\n");
  const std::string quoted =
      "\xE2\x80\x9E"
      "cit\xC3\xA1t\xE2\x80\x9C \xE2\x80\x93 koniec\xE2\x80\xA6";
  EXPECT_EQ(run("<A-g>1<Enter><End><Paste>" + quoted + "</Paste><F9>"), "x" + quoted + "\n");
}

}  // namespace

namespace {

// Typed characters the code page lacks: a UTF-8 document gives them
// stand-ins and saves them as typed; a document in the code page puts in
// nothing and says why on the status row until the next key.
TEST_F(Paste, TypedCharactersTheCodePageLacksAreNeverLostSilently) {
  write_bytes("doc.tex", "x\n");
  const std::string typed =
      "\xE2\x80\x9E"
      "cit\xC3\xA1t\xE2\x80\x9C \xE2\x80\x93 koniec\xE2\x80\xA6";
  EXPECT_EQ(run("<A-g>1<Enter><End>" + typed + "<F9>"), "x" + typed + "\n");

  write_bytes("doc.tex", kCodePageLine + "\r\n");
  Screen screen;
  ScriptedKeys keys("<A-g>1<Enter><End>\xE2\x82\xAC");
  EXPECT_THROW(run_editor(screen, keys, {"doc.tex", "latex.frm"}), KeysExhausted);
  EXPECT_NE(screen.row_text(25).find("znak U+20AC nema miesto v kodovej stranke dokumentu"), std::string::npos)
      << screen.row_text(25);
  EXPECT_EQ(screen.row_text(screen.cursor_row()).substr(0, kCodePageLine.size() + 1), kCodePageLine + " ");
}

}  // namespace
