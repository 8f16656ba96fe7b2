/*
 * Builds small LaTeX trees in a temporary directory and checks which document root_document gives
 * for a file in them. The first test covers a file that names its root in a comment, one that is
 * included, and one that stands alone. The second pairs root_document with refused_root: a refused
 * root is reported by name and the file stays its own root.
 */
#include "common/tex/root_document.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/unit/test_files.h"

namespace {

using test_files::TempDir;
using test_files::write_bytes;

TEST(RootDocument, MagicCommentThenTheOneDocumentThatIncludesTheFile) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("kapitoly"));
  const std::string thesis = dir.file("praca.tex"), chapter = dir.file("kapitoly/uvod.tex");
  write_bytes(thesis, "\\documentclass{report}\n\\begin{document}\n\\include{kapitoly/uvod}\n\\end{document}\n");
  write_bytes(chapter, "\\chapter{Uvod}\n");
  write_bytes(dir.file("kapitoly/zaver.tex"), "\\chapter{Zaver}\n");
  // Serves two checks: its commented-out \input must not claim zaver.tex, and its \documentclass
  // makes it an acceptable root for vlastny.tex.
  write_bytes(dir.file("poznamky.tex"), "\\documentclass{article}\n% \\input{kapitoly/zaver}\n");
  write_bytes(dir.file("kapitoly/vlastny.tex"), "% !TeX root = ../poznamky.tex\nx\n");
  EXPECT_EQ(root_document(chapter), thesis) << "included by the one document above";
  EXPECT_EQ(root_document(thesis), thesis) << "a document is its own root";
  EXPECT_EQ(root_document(dir.file("kapitoly/zaver.tex")), dir.file("kapitoly/zaver.tex"))
      << "a commented-out \\input includes nothing";
  EXPECT_EQ(root_document(dir.file("kapitoly/vlastny.tex")), dir.file("poznamky.tex")) << "the magic comment";
  // In the same directory, as \input{uvod} or \subfile{uvod.tex}.
  write_bytes(dir.file("kapitoly/spolu.tex"), "\\documentclass{book}\n\\subfile{uvod.tex}\n");
  // Must come last: spolu.tex is a second includer, so the earlier answer, praca.tex, no longer
  // holds.
  EXPECT_EQ(root_document(chapter), chapter) << "two documents include it: neither is taken";
}

// A root comment is followed only to a .tex file with \documentclass;
// anything else (a script, the password file, a chapter) is refused.
TEST(RootDocument, ARootIsATexFileWithADocumentClass) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("proj"));
  std::filesystem::create_directories(dir.file("other"));
  write_bytes(dir.file("other/config.sh"), "\\documentclass{article}\n");
  write_bytes(dir.file("other/kapitola.tex"), "\\section{A}\n");
  write_bytes(dir.file("other/praca.tex"), "\\documentclass{report}\n");
  const struct {
    const char* root;
    bool refused;
  } cases[] = {
      {"../other/config.sh", true}, {"/etc/passwd", true},         {"../other/kapitola.tex", true},
      {"../other/chyba.tex", true}, {"../other/praca.tex", false},
  };
  const std::string ch = dir.file("proj/ch.tex");
  for (const auto& c : cases) {
    write_bytes(ch, std::string("% !TeX root = ") + c.root + "\nText.\n");
    // The expected name is worked out from the text alone, so the absent chyba.tex gets one too:
    // proj/../other/chyba.tex becomes other/chyba.tex, while /etc/passwd stays as it is.
    const std::string named =
        std::filesystem::path(c.root[0] == '/' ? c.root : dir.file("proj") + "/" + c.root).lexically_normal().string();
    EXPECT_EQ(refused_root(ch), c.refused ? named : "") << c.root;
    EXPECT_EQ(root_document(ch), c.refused ? ch : named) << c.root;
  }
}

}  // namespace
