// \ref and \cite: what is typed in their arguments, the labels and the
// entries of a document's files, the popup that offers them, and F12's
// jump to a label or an entry in another file and Shift+F12's way back.
#include "editor/tex/references.h"

#include <gtest/gtest.h>

#include "common/tex_references.h"
#include "editor/top/run_editor.h"
#include "tests/unit/editor_files.h"

namespace {

using namespace editor_files;
using test_files::write_bytes;

TEST(ReferenceArgument, WhatIsTypedInTheBracesOfAReferenceOrACitation) {
  const struct {
    const char* before;
    ReferenceKind kind;
    const char* prefix;
  } cases[] = {
      {"pozri \\ref{", ReferenceKind::Label, ""},
      {"pozri \\ref{sec:me", ReferenceKind::Label, "sec:me"},
      {"\\eqref{eq:1", ReferenceKind::Label, "eq:1"},
      {"\\cref{sec:a, sec:b", ReferenceKind::Label, "sec:b"},
      {"\\Cref*{f", ReferenceKind::Label, "f"},
      {"\\cite{nov", ReferenceKind::Citation, "nov"},
      {"\\parencite[s.~12]{kov", ReferenceKind::Citation, "kov"},
      {"\\textcite[pozri][12]{a,b", ReferenceKind::Citation, "b"},
      {"\\ref{sec:a} a", ReferenceKind::None, ""},  // closed
      {"\\label{sec:", ReferenceKind::None, ""},
      {"\\section{Uvod", ReferenceKind::None, ""},
      {"{ref", ReferenceKind::None, ""},
  };
  for (const auto& c : cases) {
    const ReferenceArgument a = reference_argument(c.before);
    EXPECT_EQ(a.kind, c.kind) << c.before;
    EXPECT_EQ(a.prefix, c.prefix) << c.before;
  }
}

TEST(ReferenceAt, TheKeyUnderTheCursor) {
  const std::string row = "Pozri \\ref{sec:uvod} a \\cite[s.~3]{novak, kovac}.";
  const struct {
    int col;
    ReferenceKind kind;
    const char* key;
  } cases[] = {
      {14, ReferenceKind::Label, "sec:uvod"},     // in the key
      {12, ReferenceKind::Label, "sec:uvod"},     // just after the brace
      {8, ReferenceKind::Label, "sec:uvod"},      // on the command's name
      {38, ReferenceKind::Citation, "novak"},
      {46, ReferenceKind::Citation, "kovac"},
      {25, ReferenceKind::Citation, "novak"},     // on \cite
      {3, ReferenceKind::None, ""},
  };
  for (const auto& c : cases) {
    const std::optional<ReferenceAt> at = reference_at(row, c.col);
    if (c.kind == ReferenceKind::None) {
      EXPECT_FALSE(at) << c.col;
      continue;
    }
    ASSERT_TRUE(at) << c.col;
    EXPECT_EQ(at->kind, c.kind) << c.col;
    EXPECT_EQ(at->key, c.key) << c.col;
  }
}

TEST(TexReferences, LabelsAuxAndBibEntries) {
  const std::vector<LabelPlace> labels = labels_in("\\section{A}\\label{sec:a}\n% \\label{zakomentovane}\n\n\\label{eq:b}\n");
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].name, "sec:a");
  EXPECT_EQ(labels[0].line, 1);
  EXPECT_EQ(labels[1].name, "eq:b");
  EXPECT_EQ(labels[1].line, 4);
  EXPECT_EQ(aux_labels("\\relax\n\\newlabel{sec:a}{{1}{1}}\n\\newlabel{fig:x}{{2}{3}}\n"),
            (std::vector<std::string>{"sec:a", "fig:x"}));
  const std::vector<BibEntry> entries = bib_entries(
      "@string{sav = {SAV}}\n"
      "@Book{novak2020,\n  author = {Nov\u00e1k, J\u00e1n and Kov\u00e1\u010d, Peter},\n"
      "  title = {P\u00edsanie {z\u00e1vere\u010dn\u00fdch}\n   pr\u00e1c},\n  year = 2020\n}\n"
      "@comment{nie}\n"
      "@article{kovac, title=\"Kr\u00e1tky\", author={Peter Kov\u00e1\u010d}}\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].key, "novak2020");
  EXPECT_EQ(entries[0].author, "Nov\u00e1k, J\u00e1n and Kov\u00e1\u010d, Peter");
  EXPECT_EQ(entries[0].title, "P\u00edsanie z\u00e1vere\u010dn\u00fdch pr\u00e1c");
  EXPECT_EQ(entries[0].line, 2);
  EXPECT_EQ(entries[1].key, "kovac");
  EXPECT_EQ(entries[1].title, "Kr\u00e1tky");
  EXPECT_EQ(entries[1].line, 9);
  EXPECT_EQ(entry_hint(entries[1]).substr(0, 12), "kovac  Kov\xA0\x87");  // the code page's á and č
}

// A thesis of two chapters and a .bib file.
class References : public InScratchDir {
 protected:
  void SetUp() override {
    InScratchDir::SetUp();
    std::filesystem::create_directory("kapitoly");
    write_bytes("praca.tex", "\\documentclass{report}\n\\begin{document}\n\\input{kapitoly/uvod}\n"
                             "\\input{kapitoly/metoda}\n\\bibliography{zdroje}\n\\end{document}\n");
    write_bytes("kapitoly/uvod.tex", "\\chapter{Uvod}\\label{kap:uvod}\nText.\n");
    write_bytes("kapitoly/metoda.tex", "\\chapter{Metoda}\n\nPostup.\n\\section{Meranie}\\label{sec:meranie}\n");
    write_bytes("zdroje.bib", "@book{novak2020,\n  author = {Novak, Jan},\n  title = {Pisanie prac}\n}\n"
                              "@misc{kovac, author = {Peter Kovac}, title = {Web}}\n");
  }
};

TEST_F(References, DocumentFilesAreTheIncludedChaptersAndTheBibFiles) {
  const DocumentFiles files = document_files("praca.tex");
  EXPECT_EQ(files.tex, (std::vector<std::string>{"praca.tex", "kapitoly/uvod.tex", "kapitoly/metoda.tex"}));
  EXPECT_EQ(files.bib, (std::vector<std::string>{"zdroje.bib"}));
}

TEST_F(References, ThePopupOffersTheDocumentsLabelsAndKeys) {
  Screen screen;
  ScriptedKeys keys("<C-End><Enter>\\ref{sec:");
  EXPECT_THROW(run_editor(screen, keys, {"kapitoly/uvod.tex", "f.frm"}), KeysExhausted);
  EXPECT_NE(screen.row_text(screen.cursor_row() - 1).find(" F1 sec:meranie "), std::string::npos)
      << screen.row_text(screen.cursor_row() - 1);

  ScriptedKeys more("<C-End><Enter>\\ref{sec:<F1> a \\cite{<F2><A-F9>");
  Screen screen2;
  EXPECT_THROW(run_editor(screen2, more, {"kapitoly/uvod.tex", "f.frm"}), KeysExhausted);
  EXPECT_NE(read_bytes("kapitoly/uvod.tex").find("\n\\ref{sec:meranie} a \\cite{kovac}\n"), std::string::npos)
      << read_bytes("kapitoly/uvod.tex");
  bool shown = false;
  Screen screen3;
  ScriptedKeys cite("<C-End><Enter>\\cite{");
  EXPECT_THROW(run_editor(screen3, cite, {"kapitoly/uvod.tex", "f.frm"}), KeysExhausted);
  for (int r = 1; r <= 25; ++r) shown |= screen3.row_text(r).find(" F2 kovac  Kovac: Web ") != std::string::npos;
  EXPECT_TRUE(shown) << "a citation key with its author and title";
}

TEST_F(References, F12GoesToTheLabelInAnotherFileAndShiftF12ComesBack) {
  write_bytes("kapitoly/uvod.tex", "\\chapter{Uvod}\\label{kap:uvod}\nPozri \\ref{sec:meranie} a \\cite{novak2020}.\n");
  Screen screen;
  std::string rights;
  for (int i = 0; i < 13; ++i) rights += "<Right>";  // onto "sec:meranie"
  ScriptedKeys keys("<Down><Home>" + rights + "<F12>");
  EXPECT_THROW(run_editor(screen, keys, {"kapitoly/uvod.tex", "f.frm"}), KeysExhausted);
  EXPECT_NE(screen.row_text(25).find("metoda.tex"), std::string::npos) << screen.row_text(25);
  EXPECT_NE(screen.row_text(screen.cursor_row()).find("\\label{sec:meranie}"), std::string::npos)
      << screen.row_text(screen.cursor_row());

  ScriptedKeys back("<Down><End><Left><Left><Left><F12><S-F12>");
  Screen screen2;
  EXPECT_THROW(run_editor(screen2, back, {"kapitoly/uvod.tex", "f.frm"}), KeysExhausted);
  EXPECT_NE(screen2.row_text(25).find("uvod.tex"), std::string::npos) << screen2.row_text(25);
  EXPECT_NE(screen2.row_text(screen2.cursor_row()).find("Pozri \\ref{sec:meranie}"), std::string::npos);
}

TEST_F(References, F12OnACitationGoesToItsEntry) {
  write_bytes("kapitoly/uvod.tex", "Pozri \\cite{kovac}.\n");
  Screen screen;
  ScriptedKeys keys("<Right><Right><Right><Right><Right><Right><Right><Right><F12>");
  EXPECT_THROW(run_editor(screen, keys, {"kapitoly/uvod.tex", "f.frm"}), KeysExhausted);
  EXPECT_NE(screen.row_text(25).find("zdroje.bib"), std::string::npos) << screen.row_text(25);
  EXPECT_NE(screen.row_text(screen.cursor_row()).find("@misc{kovac"), std::string::npos);
}

}  // namespace
