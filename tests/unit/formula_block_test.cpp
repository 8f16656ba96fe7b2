#include "editor/tex/formula_block.h"

#include <gtest/gtest.h>

#include "document_lines.h"
#include "editor_fixture.h"

namespace {

const std::vector<std::string> kDocument = {
    "\\documentclass{article}",  // 1
    "\\begin{document}",         // 2
    "Text.",                     // 3
    "",                          // 4
    "A paragraph",               // 5
    "$$",                        // 6
    "  x = 1",                   // 7
    "  + 2 $$",                  // 8
    "more text",                 // 9
    "\\frac{a",                  // 10
    "  b",                       // 11
    "  c",                       // 12
    "}",                         // 13
    "\\begin{align}",            // 14
    "\\begin{split}",            // 15
    "  y",                       // 16
    "\\end{split}",              // 17
    "\\end{align}",              // 18
    "\\end{document}",           // 19
};

LineRange block_at(const std::vector<std::string>& text, int cur_line) {
  return find_formula_block(document_lines(text), int(text.size()), cur_line);
}

TEST(FormulaBlock, TheFormulaAroundTheCursor) {
  struct Case {
    int cur_line;
    LineRange block;
  };
  const Case cases[] = {
      {7, {6, 8}},              // inside a "$$" display: exactly its lines
      {8, {6, 8}},              // on the closing line
      {6, {6, 8}},              // on the opening line
      {11, {10, 13}},           // a brace group of four lines
      {16, {15, 17}},           // the inner environment
      {14, {14, 18}},           // the outer one: the inner pair opens below the cursor
      {3, {}},                  // the first three lines find nothing
      {1, {}},        {9, {}},  // below the cursor only formulas that open below it, and the last line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cur_line);
    EXPECT_EQ(block_at(kDocument, c.cur_line), c.block);
  }
}

TEST(FormulaBlock, TheLastLineNeverClosesABlock) {
  const std::vector<std::string> text = {"a", "b", "c", "d", "e", "\\end{x}"};
  EXPECT_EQ(block_at(text, 5), LineRange{});
}

TEST(FormulaBlock, ShortGroupsAndGroupsOpenedBelowTheCursorDoNotCount) {
  const std::vector<std::string> text = {
      "1", "2", "3", "text", "\\frac{a}", "{b", "c}", "\\section{x}", "\\end{document}"};
  // "{b ... c}" spans two lines only, "\section{x}" opens below the cursor.
  EXPECT_EQ(block_at(text, 6), LineRange{});
  // An escaped brace does not close a group.
  const std::vector<std::string> escaped = {"1", "2", "3", "{", "a", "b", "c \\}", "end"};
  EXPECT_EQ(block_at(escaped, 5), LineRange{});
}

TEST(FormulaBlock, ADisplayOpenedBelowTheCursorIsNotTheCursorsFormula) {
  const std::vector<std::string> text = {"1", "2", "$$", "  a $$", "text", "$$ b $$", "end"};
  // The one-line display below the cursor is opened by its own line, which
  // lies below the cursor: the display above does not reach down to it.
  EXPECT_EQ(block_at(text, 5), LineRange{});
}

// A document whose formulas lie more than 300 lines below the cursor.
std::vector<std::string> long_text(const std::vector<std::string>& around_cursor) {
  std::vector<std::string> text(3, "head");
  text.insert(text.end(), around_cursor.begin(), around_cursor.end());
  text.resize(400, "text");
  text.push_back("\\end{document}");
  return text;
}

TEST(FormulaBlock, WithoutAFormulaBelowTheParagraphUpToTheCursor) {
  struct Case {
    std::vector<std::string> lines;  // from line 4
    int cur_line;
    LineRange block;
  };
  const Case cases[] = {
      {{"text", "", "a", "b"}, 7, {5, 7}},        // from the empty line
      {{"\\end{itemize}", "a", "b"}, 6, {5, 6}},  // from the line after an "\end{"
      {{"a", "b", "c"}, 6, {6, 6}},               // nothing above: the cursor's line
      {{"", "\\end{itemize}"}, 5, {5, 5}},        // an "\end{" line at the cursor: never inverted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cur_line);
    EXPECT_EQ(block_at(long_text(c.lines), c.cur_line), c.block);
  }
}

TEST(FormulaBlock, TheEditorFormMarksTheBlock) {
  TestEditor t(0);
  for (size_t i = 0; i < kDocument.size(); ++i) t.ed.doc.line_table[int(i) + 1] = kDocument[i];
  t.ed.doc.line_count = int(kDocument.size());
  t.ed.view.cur_line = 7;
  find_formula_block(t.ed);
  EXPECT_EQ(t.ed.block.block_start, 6);
  EXPECT_EQ(t.ed.block.block_end, 8);
  t.ed.view.cur_line = 2;
  find_formula_block(t.ed);
  EXPECT_EQ(t.ed.block.block_start, 0);
  EXPECT_EQ(t.ed.block.block_end, -1);
}

}  // namespace
