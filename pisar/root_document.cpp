/*
 * Finds the document to typeset when a file may be only a part of it. root_document tries, in
 * order, the root named by a magic comment, a \documentclass in the file itself, and the .tex
 * files of its directory and of the one above that include it. The last two look at text with its
 * comments taken out. Whatever stays undecided gives the file itself back.
 */
#include "pisar/root_document.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "pisar/session.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMagicCommentLines = 20;

// Dropping "\r" lets a line that ends in CRLF give "main.tex" and not "main.tex\r".
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Only `s` is lowered, so `word` must be given in lower case. Blanks before a word are optional:
// "%!TEX root=a.tex" passes all four calls of magic_root. A match is cut off `s`; a failure leaves
// `s` merely trimmed.
bool take_word(std::string_view& s, std::string_view word) {
  s = trimmed(s);
  if (s.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
  s.remove_prefix(word.size());
  return true;
}

// FILE of "% !TeX root = FILE" in the first 20 lines.
std::optional<std::string> magic_root(std::string_view text) {
  size_t at = 0;
  for (int n = 0; n < kMagicCommentLines && at < text.size(); ++n) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (take_word(line, "%") && take_word(line, "!tex") && take_word(line, "root") && take_word(line, "=")) {
      line = trimmed(line);
      if (!line.empty()) return std::string(line);
    }
  }
  return std::nullopt;
}

// The text without its comments, so that a commented-out command does not count.
std::string without_comments(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool comment = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') comment = false;
    if (comment) continue;
    // The character after a backslash is copied unexamined: "\%" starts no comment, while in "\\%"
    // the pair is used up first and the "%" does start one.
    if (c == '\\' && i + 1 < text.size()) {
      out += c;
      out += text[++i];
      continue;
    }
    if (c == '%') {
      comment = true;
      continue;
    }
    out += c;
  }
  return out;
}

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

std::string root_document(const std::string& file) {
  const auto text = read_file(file);
  if (!text) return file;
  const std::string dir = dir_part(file);
  if (const auto root = magic_root(*text)) {
    // A named root that does not exist ends the matter with the file itself; no search follows.
    const std::string path = (*root)[0] == '/' ? *root : in_dir(dir, *root);
    return file_exists(path) ? fs::path(path).lexically_normal().string() : file;
  }
  if (has_document_class(without_comments(*text))) return file;
  std::vector<std::string> roots;
  const std::string name = name_part(file);
  std::error_code ec;
  const std::string dir_name = fs::weakly_canonical(fs::absolute(dir), ec).filename().string();
  // A chapter ch/one.tex is looked for as "one.tex" in ch and as "ch/one.tex" in the directory
  // above.
  const std::pair<std::string, std::string> places[] = {{dir, name}, {in_dir(dir, ".."), dir_name + "/" + name}};
  for (const auto& [where, included_as] : places) {
    for (const auto& entry : fs::directory_iterator(where.empty() ? "." : where, ec)) {
      const std::string candidate = entry.path().lexically_normal().string();
      if (entry.path().extension() != ".tex" || !entry.is_regular_file(ec) || fs::equivalent(candidate, file, ec)) continue;
      const auto other = read_file(candidate);
      if (!other) continue;
      const std::string code = without_comments(*other);
      if (has_document_class(code) && includes(code, included_as)) roots.push_back(candidate);
    }
  }
  // With two documents including the file there is no telling which is meant, so neither is taken.
  return roots.size() == 1 ? roots.front() : file;
}
