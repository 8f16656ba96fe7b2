#include "pisar/preamble.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "common/magic_comments.h"
#include "common/text_file.h"

namespace {

constexpr std::string_view kBeginDocument = "\\begin{document}";
constexpr int kDeepest = 4;  // files loading files, as deep as a preamble goes

struct Command {
  std::string_view name;
  LoadedName::Kind kind;
};
constexpr Command kCommands[] = {{"\\input", LoadedName::Input},
                                 {"\\include", LoadedName::Input},
                                 {"\\usepackage", LoadedName::Package},
                                 {"\\RequirePackage", LoadedName::Package},
                                 {"\\documentclass", LoadedName::Class}};

void skip_blanks(std::string_view code, size_t& at) {
  while (at < code.size() && (code[at] == ' ' || code[at] == '\t' || code[at] == '\n' || code[at] == '\r')) ++at;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\r' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

// The braced argument after the command at `at` (an optional [...] passed
// over); nothing when there is none.
std::optional<std::string_view> argument_after(std::string_view code, size_t at) {
  skip_blanks(code, at);
  if (at < code.size() && code[at] == '[') {
    const size_t close = code.find(']', at);
    if (close == std::string_view::npos) return std::nullopt;
    at = close + 1;
    skip_blanks(code, at);
  }
  if (at >= code.size() || code[at] != '{') return std::nullopt;
  const size_t close = code.find('}', at);
  if (close == std::string_view::npos) return std::nullopt;
  return code.substr(at + 1, close - at - 1);
}

std::string read_or_empty(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return "";
  return read_whole_file(path).value_or("");
}

// The file of the root's directory that a loaded name stands for; empty
// when it is not there (a package of the installation).
std::string local_file(const std::string& dir, const LoadedName& loaded) {
  std::error_code ec;
  const auto exists = [&](const std::string& p) { return std::filesystem::is_regular_file(p, ec); };
  const std::string base = in_dir(dir, loaded.name);
  if (loaded.kind == LoadedName::Package) return exists(base + ".sty") ? base + ".sty" : "";
  if (loaded.kind == LoadedName::Input) {
    if (exists(base + ".tex")) return base + ".tex";
    if (exists(base)) return base;
  }
  return "";
}

}  // namespace

std::vector<LoadedName> loaded_names(std::string_view text) {
  const std::string all = without_comments(text);
  std::string_view code = all;
  code = code.substr(0, std::min(code.find(kBeginDocument), code.size()));
  std::vector<LoadedName> names;
  for (size_t at = code.find('\\'); at != std::string_view::npos; at = code.find('\\', at + 1)) {
    for (const Command& c : kCommands) {
      if (code.substr(at, c.name.size()) != c.name) continue;
      const size_t after = at + c.name.size();
      if (after < code.size() && std::isalpha(static_cast<unsigned char>(code[after]))) continue;  // \inputencoding
      const std::optional<std::string_view> arg = argument_after(code, after);
      if (!arg) break;
      const int line = 1 + int(std::count(code.begin(), code.begin() + std::ptrdiff_t(at), '\n'));
      std::string_view list = *arg;
      while (!list.empty()) {
        const size_t comma = std::min(list.find(','), list.size());
        const std::string_view name = trimmed(list.substr(0, comma));
        if (!name.empty()) names.push_back({c.kind, std::string(name), line});
        list.remove_prefix(std::min(comma + 1, list.size()));
      }
      break;
    }
  }
  return names;
}

std::vector<PreambleFile> preamble_files(const std::string& root) {
  std::vector<PreambleFile> files = {{root, read_or_empty(root)}};
  const std::string dir = directory_of(root);
  std::vector<int> depth = {0};
  for (size_t i = 0; i < files.size(); ++i) {
    if (depth[i] >= kDeepest) continue;
    for (const LoadedName& loaded : loaded_names(files[i].text)) {
      const std::string path = local_file(dir, loaded);
      if (path.empty()) continue;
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
    code += i == 0 ? text.substr(0, std::min(text.find(kBeginDocument), text.size())) : text;
    code += '\n';
  }
  return code;
}

std::optional<std::pair<std::string, int>> loading_place(const std::vector<PreambleFile>& files,
                                                         std::string_view missing) {
  const size_t dot = missing.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view stem = missing.substr(0, dot), ext = missing.substr(dot);
  const LoadedName::Kind kind = ext == ".cls" ? LoadedName::Class : LoadedName::Package;
  if (ext != ".cls" && ext != ".sty") return std::nullopt;
  for (const PreambleFile& f : files)
    for (const LoadedName& loaded : loaded_names(f.text))
      if (loaded.kind == kind && loaded.name == stem) return std::pair{f.path, loaded.line};
  return std::nullopt;
}
