/*
 * Keeps small text files about documents in the user's state directory, one file per document and
 * extension. The document's name is made absolute, and that path serves twice: hashed, it names
 * the file, and in full it is the file's first line. Reading compares the line with the path and
 * gives nothing on a mismatch, so two paths with the same hash cannot get each other's lines. The
 * position line and the columns go through the same general read and write functions, as the first
 * and second line after the path.
 */
#include "position_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "common/base/dos_error.h"
#include "common/files/replacing_file.h"
#include "common/files/text_file.h"

namespace {

constexpr const char* kWhere = "position file";

std::string absolute_of(std::string_view doc_name) {
  std::error_code ec;
  const std::filesystem::path abs = std::filesystem::absolute(std::filesystem::path(doc_name), ec);
  // The path is tidied as text only: "/a/./b/../c" becomes "/a/c", but symbolic links are not
  // resolved, so one document reached by two names has two stores. When no absolute path can be
  // had, the name is used as given.
  return ec ? std::string(doc_name) : abs.lexically_normal().string();
}

std::string hash_name(std::string_view text, std::string_view extension) {
  return path_hash(text) + std::string(extension);
}

std::string state_dir(const char* xdg_state_home, const char* home) {
  // A relative XDG_STATE_HOME counts as unset and the home directory is used instead.
  if (xdg_state_home != nullptr && xdg_state_home[0] == '/') return std::string(xdg_state_home) + "/pisar";
  if (home == nullptr || home[0] == '\0') return "";
  return std::string(home) + "/.local/state/pisar";
}

}  // namespace

std::string path_hash(std::string_view path) {
  // FNV-1a.
  uint64_t h = 14695981039346656037ULL;
  // The bytes must be unsigned: a sign-extended byte above 127 would change the upper bits of h as
  // well and give another file name.
  for (const unsigned char c : path) {
    h ^= c;
    // The product wraps modulo 2^64, which is defined for unsigned numbers and part of the hash.
    h *= 1099511628211ULL;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name(16, '0');
  // Filled from the right, four bits a digit, so 16 rounds use all 64 bits and a small hash keeps
  // its leading zeros.
  for (int i = 15; i >= 0; --i, h >>= 4) name[size_t(i)] = kDigits[h & 0xF];
  return name;
}

std::string position_store_file(std::string_view doc_name, const char* xdg_state_home, const char* home) {
  const std::string dir = state_dir(xdg_state_home, home);
  return dir.empty() ? "" : dir + "/" + hash_name(absolute_of(doc_name), ".pos");
}

std::string document_state_file(std::string_view doc_name, std::string_view extension) {
  const std::string dir = state_directory();
  return dir.empty() ? "" : dir + "/" + hash_name(absolute_of(doc_name), extension);
}

std::optional<std::vector<std::string>> read_document_state(std::string_view doc_name, std::string_view extension,
                                                            size_t max_lines) {
  const std::string file = document_state_file(doc_name, extension);
  if (file.empty()) return std::nullopt;
  TextReader in(kWhere, 4096);
  if (!in.open(file)) return std::nullopt;
  std::string path, line;
  // An empty file fails here just as one with another path does.
  if (!in.read_line(path) || path != absolute_of(doc_name)) return std::nullopt;
  // Fewer lines than max_lines is no failure: a file with the path alone gives an empty list, not
  // nothing.
  std::vector<std::string> lines;
  while (lines.size() < max_lines && in.read_line(line)) lines.push_back(line);
  return lines;
}

void write_document_state(std::string_view doc_name, std::string_view extension,
                          const std::vector<std::string>& lines) {
  const std::string file = document_state_file(doc_name, extension);
  // Without a home the lines are dropped silently; only real file failures throw.
  if (file.empty()) return;
  if (!make_private_directories(directory_of(file))) throw_file_error(errno, FileOp::Open, kWhere);
  write_work_file(file, kWhere, [&](TextWriter& out) {
    out.write_line(absolute_of(doc_name));
    for (const std::string& line : lines) out.write_line(line);
  });
}

std::string state_directory() { return state_dir(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")); }

std::string position_store_file(std::string_view doc_name) {
  return position_store_file(doc_name, std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

namespace {

// The store's lines after the path, when the store is the document's.
std::optional<std::vector<std::string>> stored_lines(std::string_view doc_name) {
  return read_document_state(doc_name, ".pos", 2);
}

// A number of the columns' line, from 1 to 99999.
std::optional<int> column_number(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text after the digits, as in "12x", leaves end short of the text's end; "-5" parses and is
  // refused by the range.
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 99999) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> read_stored_position_line(std::string_view doc_name) {
  const auto lines = stored_lines(doc_name);
  if (!lines || lines->empty()) return std::nullopt;
  return lines->front();
}

std::optional<StoredColumns> read_stored_columns(std::string_view doc_name) {
  const auto lines = stored_lines(doc_name);
  // The columns are optional, so a store with the position line alone is valid and gives nothing
  // here.
  if (!lines || lines->size() < 2) return std::nullopt;
  const std::string_view text = (*lines)[1];
  const size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  // Split at the first blank: "12 40" gives 12 and 40, while "12 40 7" leaves "40 7", which is no
  // number.
  const std::optional<int> cur = column_number(text.substr(0, blank)), jump = column_number(text.substr(blank + 1));
  if (!cur || !jump) return std::nullopt;
  return StoredColumns{*cur, *jump};
}

void store_position_line(std::string_view doc_name, std::string_view line,
                         const std::optional<StoredColumns>& columns) {
  // The whole file is replaced, so storing without columns also removes those kept before.
  std::vector<std::string> lines = {std::string(line)};
  if (columns) lines.push_back(std::to_string(columns->cur_col) + " " + std::to_string(columns->jump_col));
  write_document_state(doc_name, ".pos", lines);
}
