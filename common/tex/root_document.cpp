#include "common/tex/root_document.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "common/base/ascii.h"
#include "common/files/text_file.h"
#include "common/tex/magic_comments.h"

namespace fs = std::filesystem;

namespace {

bool has_document_class(std::string_view code) { return code.find("\\documentclass") != std::string_view::npos; }

// Whether the code includes `name` (a path relative to its directory, with
// or without ".tex").
bool includes(std::string_view code, const std::string& name) {
  const std::string stem = name.ends_with(".tex") ? name.substr(0, name.size() - 4) : name;
  for (const char* command : {"\\input{", "\\include{", "\\subfile{"}) {
    for (const std::string& arg : {stem, stem + ".tex"})
      if (code.find(command + arg + "}") != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

namespace {

// The file a "% !TeX root" comment of `text` (the text of `file`) names,
// as the working directory sees it; nothing without such a comment.
std::optional<std::string> named_root(const std::string& file, std::string_view text) {
  const auto root = magic_comment(text, "root");
  if (!root) return std::nullopt;
  return fs::path((*root)[0] == '/' ? *root : in_dir(directory_of(file), *root)).lexically_normal().string();
}

// A root is a .tex file that holds \documentclass: no other file is ever
// typeset, nor taken for the document a chapter belongs to.
bool is_root(const std::string& path) {
  return is_tex_name(path) && is_regular_file(path) && holds_document_class(path);
}

}  // namespace

bool holds_document_class(const std::string& path) {
  const auto text = read_whole_file(path);
  return text && has_document_class(without_comments(*text));
}

std::string refused_root(const std::string& file) {
  const auto text = read_whole_file(file);
  if (!text) return "";
  const std::optional<std::string> root = named_root(file, *text);
  return root && !is_root(*root) ? *root : "";
}

std::string root_document(const std::string& file) {
  const auto text = read_whole_file(file);
  if (!text) return file;
  const std::string dir = directory_of(file);
  if (const std::optional<std::string> root = named_root(file, *text)) return is_root(*root) ? *root : file;
  if (has_document_class(without_comments(*text))) return file;
  std::vector<std::string> roots;
  const std::string name = fs::path(file).filename().string();
  std::error_code ec;
  const std::string dir_name = fs::weakly_canonical(fs::absolute(dir), ec).filename().string();
  const std::pair<std::string, std::string> places[] = {{dir, name}, {in_dir(dir, ".."), dir_name + "/" + name}};
  for (const auto& [where, included_as] : places) {
    for (const auto& entry : fs::directory_iterator(where.empty() ? "." : where, ec)) {
      const std::string candidate = entry.path().lexically_normal().string();
      if (entry.path().extension() != ".tex" || !entry.is_regular_file(ec) || fs::equivalent(candidate, file, ec))
        continue;
      const auto other = read_whole_file(candidate);
      if (!other) continue;
      const std::string code = without_comments(*other);
      if (has_document_class(code) && includes(code, included_as)) roots.push_back(candidate);
    }
  }
  return roots.size() == 1 ? roots.front() : file;
}

bool is_tex_name(std::string_view name) {
  return name.size() > 4 && ascii::equal_ignoring_case(name.substr(name.size() - 4), ".tex");
}
