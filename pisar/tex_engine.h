// Which TeX engine typesets a document: the one its magic comment
// "% !TeX program = pdflatex|xelatex|lualatex" names in its first 20 lines
// (any letter case); without one, LuaLaTeX for a preamble (the root's and
// the files it loads there: pisar/preamble.h) that loads fontspec,
// unicode-math or polyglossia, which need it; otherwise pdfLaTeX.
// A document in the code page is always typeset by pdfLaTeX, the only
// engine that reads that code page.
#pragma once
#include <string>
#include <string_view>

enum class TexEngine { PdfLatex, XeLatex, LuaLatex };

struct EngineChoice {
  TexEngine engine = TexEngine::PdfLatex;
  // The magic comment asked for another engine than the one chosen (a
  // code-page document): the user is told so.
  bool request_overruled = false;
};

// `document`: the root's text; `preamble`: the preamble's code.
EngineChoice choose_engine(std::string_view document, const std::string& preamble);

// The engine's program, the latexmk option that uses it, and the Debian
// package that brings it.
const char* engine_program(TexEngine engine);
const char* latexmk_option(TexEngine engine);
const char* engine_package(TexEngine engine);
