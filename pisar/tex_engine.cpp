#include "pisar/tex_engine.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "common/text_encoding.h"

namespace {

constexpr int kMagicCommentLines = 20;

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The engine a line "% !TeX program = NAME" asks for.
std::optional<TexEngine> magic_program(std::string_view line) {
  const std::string l = lower(trimmed(line));
  if (!l.starts_with("%")) return std::nullopt;
  std::string_view rest = trimmed(std::string_view(l).substr(1));
  if (!rest.starts_with("!tex")) return std::nullopt;
  rest = trimmed(rest.substr(4));
  if (!rest.starts_with("program")) return std::nullopt;
  rest = trimmed(rest.substr(7));
  if (!rest.starts_with("=")) return std::nullopt;
  rest = trimmed(rest.substr(1));
  if (rest == "pdflatex") return TexEngine::PdfLatex;
  if (rest == "xelatex") return TexEngine::XeLatex;
  if (rest == "lualatex") return TexEngine::LuaLatex;
  return std::nullopt;
}

// Whether the preamble loads a package that only XeLaTeX and LuaLaTeX run.
bool needs_unicode_engine(std::string_view document) {
  const size_t body = document.find("\\begin{document}");
  const std::string_view preamble = document.substr(0, body);
  for (size_t at = 0; at < preamble.size();) {
    const size_t end = std::min(preamble.find('\n', at), preamble.size());
    std::string_view line = preamble.substr(at, end - at);
    at = end + 1;
    // Comments do not count.
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\\') {
        ++i;
      } else if (line[i] == '%') {
        line = line.substr(0, i);
        break;
      }
    }
    if (line.find("ackage") == std::string_view::npos) continue;  // \usepackage, \RequirePackage
    for (const char* name : {"{fontspec}", "{unicode-math}", "{polyglossia}"})
      if (line.find(name) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

EngineChoice choose_engine(std::string_view document) {
  std::optional<TexEngine> asked;
  size_t at = 0;
  for (int n = 0; n < kMagicCommentLines && at < document.size() && !asked; ++n) {
    const size_t end = std::min(document.find('\n', at), document.size());
    asked = magic_program(document.substr(at, end - at));
    at = end + 1;
  }
  const TexEngine wanted = asked ? *asked : needs_unicode_engine(document) ? TexEngine::LuaLatex : TexEngine::PdfLatex;
  const TextFormat format = scan_format(document);
  const bool code_page = format.encoding == Encoding::CodePage && !format.ascii;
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
