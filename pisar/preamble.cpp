/*
 * Finds what a preamble loads by scanning the text for loading commands, without running TeX.
 * loaded_names is the scanner the other searches rest on: preamble_files applies it to the root
 * and to each file found, building a list that starts with the root. preamble_code and
 * loading_place take that list, and preamble_code relies on the root being first.
 */
#include "pisar/preamble.h"

#include <algorithm>
#include <filesystem>

#include "common/files/text_file.h"
#include "common/tex/magic_comments.h"
#include "common/tex/tex_commands.h"

namespace {

constexpr std::string_view kBeginDocument = "\\begin{document}";
// The root has depth 0. Files at depth 4 are still listed, but what they load is not followed.
constexpr int kDeepest = 4;  // files loading files, as deep as a preamble goes

// Must cover each command that loaded_names searches for, because the kind found here is used
// without a check for a miss.
constexpr std::pair<std::string_view, LoadedName::Kind> kCommands[] = {{"\\input", LoadedName::Input},
                                                                       {"\\include", LoadedName::Input},
                                                                       {"\\usepackage", LoadedName::Package},
                                                                       {"\\RequirePackage", LoadedName::Package},
                                                                       {"\\documentclass", LoadedName::Class}};

std::string read_or_empty(const std::string& path) {
  // A file that can't be read counts as empty, so the root stays in the list even then.
  return is_regular_file(path) ? read_whole_file(path).value_or("") : "";
}

// The file of the root's directory that a loaded name stands for; empty
// when it is not there (a package of the installation).
std::string local_file(const std::string& dir, const LoadedName& loaded) {
  const auto exists = [](const std::string& p) { return is_regular_file(p); };
  const std::string base = in_dir(dir, loaded.name);
  if (loaded.kind == LoadedName::Package) return exists(base + ".sty") ? base + ".sty" : "";
  if (loaded.kind == LoadedName::Input) {
    // NAME.tex wins over NAME. For \input{a.tex} the first try is a.tex.tex, and the plain name is
    // found second. A class gets an empty path, so class files are not followed.
    if (exists(base + ".tex")) return base + ".tex";
    if (exists(base)) return base;
  }
  return "";
}

}  // namespace

std::vector<LoadedName> loaded_names(std::string_view text) {
  // Comments go first, so that a commented-out \begin{document} doesn't cut the preamble short.
  // `preamble` is a view into `code`, which must outlive it.
  const std::string code = without_comments(text);
  const std::string_view preamble = std::string_view(code).substr(0, std::min(code.find(kBeginDocument), code.size()));
  std::vector<LoadedName> names;
  for (const CommandArgument& use :
       command_arguments(preamble, {"\\input", "\\include", "\\usepackage", "\\RequirePackage", "\\documentclass"})) {
    const auto kind =
        std::find_if(std::begin(kCommands), std::end(kCommands), [&](const auto& c) { return c.first == use.command; });
    for (const std::string& name : listed_names(use.argument)) names.push_back({kind->second, name, use.line});
  }
  return names;
}

bool loads_package(std::string_view code, std::initializer_list<std::string_view> packages) {
  for (const LoadedName& loaded : loaded_names(code))
    for (const std::string_view package : packages)
      if (loaded.kind == LoadedName::Package && loaded.name == package) return true;
  return false;
}

std::vector<PreambleFile> preamble_files(const std::string& root) {
  std::vector<PreambleFile> files = {{root, read_or_empty(root)}};
  const std::string dir = directory_of(root);
  std::vector<int> depth = {0};
  // By index, since push_back can move the vector's elements. Files added here are visited later
  // in the same loop, level by level, and depth[i] belongs to files[i].
  for (size_t i = 0; i < files.size(); ++i) {
    if (depth[i] >= kDeepest) continue;
    for (const LoadedName& loaded : loaded_names(files[i].text)) {
      const std::string path = local_file(dir, loaded);
      if (path.empty()) continue;
      // Comparing paths also ends circles, such as two files that load each other.
      const bool known = std::any_of(files.begin(), files.end(), [&](const PreambleFile& f) { return f.path == path; });
      if (known) continue;
      files.push_back({path, read_or_empty(path)});
      depth.push_back(depth[i] + 1);
    }
  }
  return files;
}

std::string preamble_code(const std::vector<PreambleFile>& files) {
  std::string code;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string text = without_comments(files[i].text);
    // Only the root is cut; a root without \begin{document} is taken whole.
    code += i == 0 ? text.substr(0, std::min(text.find(kBeginDocument), text.size())) : text;
    // Keeps the last line of one file from running into the first line of the next.
    code += '\n';
  }
  return code;
}

std::optional<std::pair<std::string, int>> loading_place(const std::vector<PreambleFile>& files,
                                                         std::string_view missing) {
  const size_t dot = missing.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  // "foo.sty" splits into "foo" and ".sty"; the last dot counts, so "a.b.sty" has the stem "a.b".
  const std::string_view stem = missing.substr(0, dot), ext = missing.substr(dot);
  const LoadedName::Kind kind = ext == ".cls" ? LoadedName::Class : LoadedName::Package;
  if (ext != ".cls" && ext != ".sty") return std::nullopt;
  // The first match in list order wins, so a line in the root comes before one in a file it loads.
  for (const PreambleFile& f : files)
    for (const LoadedName& loaded : loaded_names(f.text))
      if (loaded.kind == kind && loaded.name == stem) return std::pair{f.path, loaded.line};
  return std::nullopt;
}
