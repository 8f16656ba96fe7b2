// What a preamble loads, in the root and in the files of its own that it
// loads: the engine, the line of a missing package.
#include "pisar/preamble.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "pisar/tex_engine.h"
#include "tests/unit/test_files.h"

namespace {

using test_files::write_bytes;

// \inputencoding must not be taken for \input, a blank may stand before the brace, and reading
// stops at \begin{document}, so kapitola is not among the names.
TEST(LoadedNames, CommandsListsOptionsCommentsAndTheBody) {
  const std::string text =
      "\\documentclass[12pt]{report}\n"
      "\\usepackage[utf8]{inputenc}\n"
      "\\usepackage{amsmath, amssymb,\n  graphicx}\n"
      "% \\usepackage{commented}\n"
      "\\inputencoding{latin2}\\input{include/format}\n"
      "\\RequirePackage {mystyle}\\include{kapitoly/uvod}\n"
      "\\begin{document}\n"
      "\\input{kapitola}\n";
  const std::vector<LoadedName> names = loaded_names(text);
  const std::vector<std::tuple<LoadedName::Kind, std::string, int>> want = {
      {LoadedName::Class, "report", 1},     {LoadedName::Package, "inputenc", 2},
      {LoadedName::Package, "amsmath", 3},  {LoadedName::Package, "amssymb", 3},
      {LoadedName::Package, "graphicx", 3}, {LoadedName::Input, "include/format", 6},
      {LoadedName::Package, "mystyle", 7},  {LoadedName::Input, "kapitoly/uvod", 7},
  };
  // The loop below indexes names by the size of want, so a different count has to end the test
  // here.
  ASSERT_EQ(names.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(names[i].kind, std::get<0>(want[i])) << i;
    EXPECT_EQ(names[i].name, std::get<1>(want[i])) << i;
    EXPECT_EQ(names[i].line, std::get<2>(want[i])) << i;
  }
}

// A thesis whose preamble lives in files of its own: include/format.tex
// loads a local style, which loads fontspec.
class PreambleFiles : public ::testing::Test {
 protected:
  // The root inputs include/format both before and after \begin{document}, to show that the file
  // is taken once. mojstyl.sty lies beside the root and not beside format.tex, which loads it, so
  // names are looked up from the root's directory. No file is written for chybajuci.
  void SetUp() override {
    dir_ = tmp_.path() + "/these";
    std::filesystem::create_directories(dir_ + "/include");
    write_bytes(dir_ + "/these.tex",
                "\\documentclass{report}\n\\input{include/format}\n\\begin{document}\n\\input{include/format}\n"
                "\\end{document}\n");
    write_bytes(dir_ + "/include/format.tex",
                "% format\n\\usepackage{amsmath}\n\\usepackage{mojstyl}\n"
                "\\usepackage{chybajuci}\n");
    write_bytes(dir_ + "/mojstyl.sty", "\\ProvidesPackage{mojstyl}\n\\RequirePackage{fontspec}\n");
  }
  test_files::TempDir tmp_;
  std::string dir_;
};

TEST_F(PreambleFiles, AreFoundFromTheRootEachOnce) {
  const std::vector<PreambleFile> files = preamble_files(dir_ + "/these.tex");
  // Only files found in the thesis's own directory count: the root, format.tex and mojstyl.sty.
  // report, amsmath, fontspec and chybajuci have none there and are passed over without an error.
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[1].path, dir_ + "/include/format.tex");
  EXPECT_EQ(files[2].path, dir_ + "/mojstyl.sty");
  const std::string root = files[0].text;
  // fontspec does not work with pdfLaTeX, so the engine depends on the code of all the files
  // together. With the root's code alone, nothing asks for LuaLaTeX.
  EXPECT_EQ(choose_engine(root, preamble_code(files)).engine, TexEngine::LuaLatex) << "fontspec two files away";
  EXPECT_EQ(choose_engine(root, preamble_code({files[0]})).engine, TexEngine::PdfLatex) << "the root alone";
}

TEST_F(PreambleFiles, AMissingPackageIsPlacedOnTheLineThatLoadsIt) {
  const std::vector<PreambleFile> files = preamble_files(dir_ + "/these.tex");
  EXPECT_EQ(loading_place(files, "chybajuci.sty"), (std::pair<std::string, int>{dir_ + "/include/format.tex", 4}));
  EXPECT_EQ(loading_place(files, "report.cls"), (std::pair<std::string, int>{dir_ + "/these.tex", 1}));
  EXPECT_EQ(loading_place(files, "fontspec.sty"), (std::pair<std::string, int>{dir_ + "/mojstyl.sty", 2}));
  EXPECT_EQ(loading_place(files, "other.sty"), std::nullopt);
  // format.tex is read through \input, as include/format, and gets no place, just like a package
  // that nothing loads.
  EXPECT_EQ(loading_place(files, "format.tex"), std::nullopt);
}

}  // namespace
