// A thesis of chapters and a .bib file through the whole editor: its files,
// the popup of \ref's labels and \cite's keys, F12's jump to a label or
// an entry in another file and Shift+F12's way back.
#include <gtest/gtest.h>

#include "common/tex/tex_references.h"
#include "editor/tex/references.h"
#include "editor/top/run_editor.h"
#include "tests/unit/editor_files.h"

namespace {

using namespace editor_files;
using test_files::write_bytes;

// A thesis of two chapters and a .bib file.
class References : public InScratchDir {
 protected:
  void SetUp() override {
    InScratchDir::SetUp();
    std::filesystem::create_directory("kapitoly");
    // The names in \input and \bibliography have no extension; the file list is expected to add
    // .tex and .bib.
    write_bytes("praca.tex",
                "\\documentclass{report}\n\\begin{document}\n\\input{kapitoly/uvod}\n"
                "\\input{kapitoly/metoda}\n\\bibliography{zdroje}\n\\end{document}\n");
    write_bytes("kapitoly/uvod.tex", "\\chapter{Uvod}\\label{kap:uvod}\nText.\n");
    write_bytes("kapitoly/metoda.tex", "\\chapter{Metoda}\n\nPostup.\n\\section{Meranie}\\label{sec:meranie}\n");
    write_bytes("zdroje.bib",
                "@book{novak2020,\n  author = {Novak, Jan},\n  title = {Pisanie prac}\n}\n"
                "@misc{kovac, author = {Peter Kovac}, title = {Web}}\n");
  }
};

TEST_F(References, DocumentFilesAreTheIncludedChaptersAndTheBibFiles) {
  const DocumentFiles files = document_files("praca.tex");
  // The root comes first, then the chapters in the order of their \input lines.
  EXPECT_EQ(files.tex, (std::vector<std::string>{"praca.tex", "kapitoly/uvod.tex", "kapitoly/metoda.tex"}));
  EXPECT_EQ(files.bib, (std::vector<std::string>{"zdroje.bib"}));
}

TEST_F(References, ThePopupOffersTheDocumentsLabelsAndKeys) {
  Screen screen;
  // sec:meranie stands only in metoda.tex, while the open file is uvod.tex, so the label can be
  // offered only if the document's other files are read.
  ScriptedKeys keys("<C-End><Enter>\\ref{sec:");
  EXPECT_THROW(run_editor(screen, keys, {"kapitoly/uvod.tex", "f.frm"}), KeysExhausted);
  // One label begins with "sec:", so the popup is a single row, directly above the cursor.
  EXPECT_NE(screen.row_text(screen.cursor_row() - 1).find(" F1 sec:meranie "), std::string::npos)
      << screen.row_text(screen.cursor_row() - 1);

  // F1 and F2 each put in the whole key and its closing brace, as the script types neither. kovac
  // is F2 because it is the second entry of zdroje.bib. Alt+F9 saves, so that the result can be
  // read from the file.
  ScriptedKeys more("<C-End><Enter>\\ref{sec:<F1> a \\cite{<F2><A-F9>");
  Screen screen2;
  EXPECT_THROW(run_editor(screen2, more, {"kapitoly/uvod.tex", "f.frm"}), KeysExhausted);
  EXPECT_NE(read_bytes("kapitoly/uvod.tex").find("\n\\ref{sec:meranie} a \\cite{kovac}\n"), std::string::npos)
      << read_bytes("kapitoly/uvod.tex");
  bool shown = false;
  Screen screen3;
  ScriptedKeys cite("<C-End><Enter>\\cite{");
  EXPECT_THROW(run_editor(screen3, cite, {"kapitoly/uvod.tex", "f.frm"}), KeysExhausted);
  // The row of the second hint is not assumed, so the whole screen is searched. "Peter Kovac" is
  // shown by the surname alone.
  for (int r = 1; r <= 25; ++r) shown |= screen3.row_text(r).find(" F2 kovac  Kovac: Web ") != std::string::npos;
  EXPECT_TRUE(shown) << "a citation key with its author and title";
}

TEST_F(References, F12GoesToTheLabelInAnotherFileAndShiftF12ComesBack) {
  write_bytes("kapitoly/uvod.tex", "\\chapter{Uvod}\\label{kap:uvod}\nPozri \\ref{sec:meranie} a \\cite{novak2020}.\n");
  Screen screen;
  std::string rights;
  // From column 1, 13 steps lead to column 14: "Pozri " fills 1 to 6, "\ref{" 7 to 11, and the key
  // starts at 12, so the cursor is on the "c" of "sec".
  for (int i = 0; i < 13; ++i) rights += "<Right>";  // onto "sec:meranie"
  ScriptedKeys keys("<Down><Home>" + rights + "<F12>");
  EXPECT_THROW(run_editor(screen, keys, {"kapitoly/uvod.tex", "f.frm"}), KeysExhausted);
  EXPECT_NE(screen.row_text(25).find("metoda.tex"), std::string::npos) << screen.row_text(25);
  EXPECT_NE(screen.row_text(screen.cursor_row()).find("\\label{sec:meranie}"), std::string::npos)
      << screen.row_text(screen.cursor_row());

  // End stands after the full stop, in column 44; three steps left give column 41, the last
  // character of novak2020. F12 therefore leaves for the .bib file this time, and Shift+F12 has to
  // return from there.
  ScriptedKeys back("<Down><End><Left><Left><Left><F12><S-F12>");
  Screen screen2;
  EXPECT_THROW(run_editor(screen2, back, {"kapitoly/uvod.tex", "f.frm"}), KeysExhausted);
  EXPECT_NE(screen2.row_text(25).find("uvod.tex"), std::string::npos) << screen2.row_text(25);
  // Coming back means the line F12 was pressed on, not just the file.
  EXPECT_NE(screen2.row_text(screen2.cursor_row()).find("Pozri \\ref{sec:meranie}"), std::string::npos);
}

TEST_F(References, F12OnACitationGoesToItsEntry) {
  write_bytes("kapitoly/uvod.tex", "Pozri \\cite{kovac}.\n");
  Screen screen;
  // Eight steps from column 1 reach column 9, the "i" of \cite, so this jump starts from the
  // command's name and not from the key.
  ScriptedKeys keys("<Right><Right><Right><Right><Right><Right><Right><Right><F12>");
  EXPECT_THROW(run_editor(screen, keys, {"kapitoly/uvod.tex", "f.frm"}), KeysExhausted);
  EXPECT_NE(screen.row_text(25).find("zdroje.bib"), std::string::npos) << screen.row_text(25);
  EXPECT_NE(screen.row_text(screen.cursor_row()).find("@misc{kovac"), std::string::npos);
}

}  // namespace
