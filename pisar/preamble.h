// What a document's preamble loads: the files before \begin{document}
// that \input and \include name, the packages of \usepackage and
// \RequirePackage, the class. A thesis keeps its preamble in files of its
// own (\input{include/format}, a local .sty); the choice of the engine,
// the need for shell escape or a glossary, and the line that loads a
// missing package are looked for in all of them.
#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct LoadedName {
  enum Kind { Input, Package, Class };
  Kind kind;
  std::string name;  // one name of the argument's list, as written
  int line;          // of the command, from 1
};

// What the code loads, in order, its comments left out; of a root, only
// what comes before \begin{document}.
std::vector<LoadedName> loaded_names(std::string_view text);

// Whether the code loads one of the packages (\usepackage, \RequirePackage,
// a name of a list).
bool loads_package(std::string_view code, std::initializer_list<std::string_view> packages);

struct PreambleFile {
  std::string path;  // as the working directory sees it
  std::string text;
};

// The root and, after it, each file of its own that its preamble loads
// (NAME or NAME.tex of \input and \include, NAME.sty of a package), and
// what those load in turn, each once; the files are looked for in the
// root's directory, as TeX does.
std::vector<PreambleFile> preamble_files(const std::string& root);

// The code of the preamble: the root's up to \begin{document} and the
// other files whole, without comments.
std::string preamble_code(const std::vector<PreambleFile>& files);

// The file and line that loads `missing` ("NAME.sty" or "NAME.cls");
// nothing when none of the files does.
std::optional<std::pair<std::string, int>> loading_place(const std::vector<PreambleFile>& files,
                                                         std::string_view missing);
