/*
 * Runs choose_engine over a table of small documents, giving it the whole text and the preamble
 * code taken from that text, and compares the engine and the overruled flag. The rows fix an order
 * of precedence: a magic comment in the first 20 lines, then certain packages in the preamble,
 * then pdfLaTeX. Bytes that are not UTF-8 bring pdfLaTeX whatever the document asks for.
 */
#include "pisar/tex_engine.h"
#include "pisar/preamble.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ChooseEngine, MagicCommentThenThePreambleThenPdfLatex) {
  const std::string twenty(19, '\n');
  const struct {
    const char* name;
    std::string document;
    TexEngine engine;
    // True only where a magic comment named an engine and another was taken. The code-page
    // document with fontspec has no such comment, so its flag stays false.
    bool overruled;
  } cases[] = {
      {"plain", "\\documentclass{article}\n\\begin{document}\nx\n\\end{document}\n", TexEngine::PdfLatex, false},
      {"magic xelatex", "% !TeX program = xelatex\n\\documentclass{article}\n", TexEngine::XeLatex, false},
      {"any letter case, blanks free", "%!TEX Program=LuaLaTeX\n", TexEngine::LuaLatex, false},
      {"magic pdflatex wins over fontspec", "% !TeX program = pdflatex\n\\usepackage{fontspec}\n", TexEngine::PdfLatex,
       false},
      {"on line 20", twenty + "% !TeX program = xelatex\n", TexEngine::XeLatex, false},
      {"not on line 21", twenty + "\n% !TeX program = xelatex\n", TexEngine::PdfLatex, false},
      {"fontspec", "\\documentclass{article}\n\\usepackage{fontspec}\n\\begin{document}\n", TexEngine::LuaLatex, false},
      {"unicode-math with options", "\\usepackage[math-style=ISO]{unicode-math}\n", TexEngine::LuaLatex, false},
      {"polyglossia", "\\RequirePackage{polyglossia}\n", TexEngine::LuaLatex, false},
      {"commented out", "% \\usepackage{fontspec}\n\\begin{document}\n", TexEngine::PdfLatex, false},
      {"only in the body", "\\begin{document}\n\\usepackage{fontspec}\n", TexEngine::PdfLatex, false},
      {"a code-page document is pdflatex's",
       "% !TeX program = xelatex\n\x9f"
       "as\n",
       TexEngine::PdfLatex, true},
      {"a code-page document with fontspec", "\\usepackage{fontspec}\n\xa0\n", TexEngine::PdfLatex, false},
      {"UTF-8 may have another",
       "% !TeX program = xelatex\n\xc4\x8d"
       "as\n",
       TexEngine::XeLatex, false},
  };
  for (const auto& c : cases) {
    const EngineChoice choice = choose_engine(c.document, preamble_code({{"doc.tex", c.document}}));
    EXPECT_EQ(choice.engine, c.engine) << c.name;
    EXPECT_EQ(choice.request_overruled, c.overruled) << c.name;
  }
  EXPECT_STREQ(latexmk_option(TexEngine::XeLatex), "-pdfxe");
  EXPECT_STREQ(latexmk_option(TexEngine::LuaLatex), "-pdflua");
  EXPECT_STREQ(engine_program(TexEngine::LuaLatex), "lualatex");
}

}  // namespace
