// \ref and \cite: what is typed in their arguments, the key under the
// cursor, and the labels and entries of a document's files.
#include "editor/tex/references.h"

#include <gtest/gtest.h>

#include "common/tex/tex_references.h"

namespace {

TEST(ReferenceArgument, WhatIsTypedInTheBracesOfAReferenceOrACitation) {
  const struct {
    const char* before;
    ReferenceKind kind;
    // Only the key being typed counts: the text after the last comma, without the blanks before
    // it, so "sec:a, sec:b" gives "sec:b".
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
  // Columns count from 1: \ref starts at 7 and its key at 12, \cite at 24, novak at 36 and kovac
  // at 43.
  const std::string row = "Pozri \\ref{sec:uvod} a \\cite[s.~3]{novak, kovac}.";
  const struct {
    // On a command's name the first key of its list is meant: column 25 is the "c" of \cite and
    // gives novak.
    int col;
    ReferenceKind kind;
    const char* key;
  } cases[] = {
      {14, ReferenceKind::Label, "sec:uvod"},  // in the key
      {12, ReferenceKind::Label, "sec:uvod"},  // just after the brace
      {8, ReferenceKind::Label, "sec:uvod"},   // on the command's name
      {38, ReferenceKind::Citation, "novak"}, {46, ReferenceKind::Citation, "kovac"},
      {25, ReferenceKind::Citation, "novak"},  // on \cite
      {3, ReferenceKind::None, ""},
  };
  for (const auto& c : cases) {
    const std::optional<ReferenceAt> at = reference_at(row, c.col);
    // Where there is no reference the result is an empty optional, not one of kind None, so there
    // is nothing further to compare.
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
  const std::vector<LabelPlace> labels =
      labels_in("\\section{A}\\label{sec:a}\n% \\label{zakomentovane}\n\n\\label{eq:b}\n");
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
  // The inner braces are dropped, and the line break with its indent becomes one space.
  EXPECT_EQ(entries[0].title, "P\u00edsanie z\u00e1vere\u010dn\u00fdch pr\u00e1c");
  EXPECT_EQ(entries[0].line, 2);
  EXPECT_EQ(entries[1].key, "kovac");
  EXPECT_EQ(entries[1].title, "Kr\u00e1tky");
  EXPECT_EQ(entries[1].line, 9);
  // The hint holds one byte for each accented letter, so these 12 bytes are the key (5), two
  // spaces and the surname (5); in UTF-8 the surname alone would take 7.
  EXPECT_EQ(entry_hint(entries[1]).substr(0, 12), "kovac  Kov\xA0\x87");  // the code page's á and č
}

}  // namespace
