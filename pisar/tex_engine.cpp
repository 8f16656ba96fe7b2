/*
 * Chooses the TeX engine from the document's magic comment, its preamble's packages and its
 * encoding, then maps that choice to the program, the latexmk option and the Debian package. The
 * three mappings must agree, since a run takes all of them from the same value.
 */
#include "pisar/tex_engine.h"

#include <algorithm>
#include <optional>

#include "common/base/ascii.h"
#include "common/encodings/text_encoding.h"
#include "common/tex/magic_comments.h"
#include "pisar/preamble.h"

namespace {

// The engine a name of "% !TeX program = NAME" stands for.
std::optional<TexEngine> engine_named(std::string name) {
  for (char& c : name) c = ascii::to_lower(c);
  if (name == "pdflatex") return TexEngine::PdfLatex;
  if (name == "xelatex") return TexEngine::XeLatex;
  if (name == "lualatex") return TexEngine::LuaLatex;
  // An unknown name counts as no request, so the packages decide.
  return std::nullopt;
}

// Whether the preamble's code loads a package that only XeLaTeX and
// LuaLaTeX run.
bool needs_unicode_engine(const std::string& code) {
  return loads_package(code, {"fontspec", "unicode-math", "polyglossia"});
}

}  // namespace

EngineChoice choose_engine(std::string_view document, const std::string& preamble) {
  const std::optional<std::string> name = magic_comment(document, "program");
  const std::optional<TexEngine> asked = name ? engine_named(*name) : std::nullopt;
  // XeLaTeX comes only from the comment; the packages alone lead to LuaLaTeX.
  const TexEngine wanted = asked ? *asked : needs_unicode_engine(preamble) ? TexEngine::LuaLatex : TexEngine::PdfLatex;
  const TextFormat format = scan_format(document);
  // Pure ASCII text has no code-page letters, so it keeps the wanted engine.
  const bool code_page = format.encoding == Encoding::CodePage && !format.ascii;
  // With code-page letters, a comment naming xelatex gives pdfLaTeX and true; fontspec without a
  // comment gives pdfLaTeX and false, as no request was overruled.
  if (code_page && wanted != TexEngine::PdfLatex) return {TexEngine::PdfLatex, asked.has_value()};
  return {wanted, false};
}

const char* engine_program(TexEngine engine) {
  switch (engine) {
    case TexEngine::XeLatex: return "xelatex";
    case TexEngine::LuaLatex: return "lualatex";
    case TexEngine::PdfLatex: break;
  }
  return "pdflatex";
}

const char* latexmk_option(TexEngine engine) {
  switch (engine) {
    case TexEngine::XeLatex: return "-pdfxe";
    case TexEngine::LuaLatex: return "-pdflua";
    case TexEngine::PdfLatex: break;
  }
  return "-pdf";
}

const char* engine_package(TexEngine engine) {
  switch (engine) {
    case TexEngine::XeLatex: return "texlive-xetex";
    case TexEngine::LuaLatex: return "texlive-luatex";
    case TexEngine::PdfLatex: break;
  }
  return "texlive-latex-base";
}
