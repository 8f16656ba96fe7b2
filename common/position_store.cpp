/*
 * Maps a document name to a file in a state directory and keeps two lines there, the absolute path
 * and the position line. Reading and writing both go through position_store_file and absolute_of,
 * so they agree on the file as long as the name resolves to the same path. An empty file name
 * makes both do nothing.
 */
#include "position_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "dos_error.h"
#include "replacing_file.h"
#include "text_file.h"

namespace {

constexpr const char* kWhere = "position file";

std::string absolute_of(std::string_view doc_name) {
  std::error_code ec;
  // The path is tidied as text, without following symbolic links: "a/../b.tex" and "b.tex" share
  // one file.
  const std::filesystem::path abs = std::filesystem::absolute(std::filesystem::path(doc_name), ec);
  return ec ? std::string(doc_name) : abs.lexically_normal().string();
}

// FNV-1a: a short name of fixed length for a path of any length.
std::string hash_name(std::string_view text) {
  uint64_t h = 14695981039346656037ULL;
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name(16, '0');
  // Filled from the last digit backwards, so a small hash keeps its leading zeros and the name its
  // length.
  for (int i = 15; i >= 0; --i, h >>= 4) name[size_t(i)] = kDigits[h & 0xF];
  return name + ".pos";
}

std::string state_dir(const char* xdg_state_home, const char* home) {
  // A relative XDG_STATE_HOME is passed over in favour of the home directory.
  if (xdg_state_home != nullptr && xdg_state_home[0] == '/') return std::string(xdg_state_home) + "/pisar";
  if (home == nullptr || home[0] == '\0') return "";
  return std::string(home) + "/.local/state/pisar";
}

}  // namespace

std::string position_store_file(std::string_view doc_name, const char* xdg_state_home, const char* home) {
  const std::string dir = state_dir(xdg_state_home, home);
  return dir.empty() ? "" : dir + "/" + hash_name(absolute_of(doc_name));
}

std::string position_store_file(std::string_view doc_name) {
  return position_store_file(doc_name, std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

std::optional<std::string> read_stored_position_line(std::string_view doc_name) {
  const std::string file = position_store_file(doc_name);
  if (file.empty()) return std::nullopt;
  TextReader in(kWhere, 4096);
  if (!in.open(file)) return std::nullopt;
  std::string path, line;
  // Two paths could share a hash, so the stored path must match before the second line counts.
  if (!in.read_line(path) || path != absolute_of(doc_name) || !in.read_line(line)) return std::nullopt;
  return line;
}

void store_position_line(std::string_view doc_name, std::string_view line) {
  const std::string file = position_store_file(doc_name);
  if (file.empty()) return;
  if (!make_private_directories(directory_of(file))) throw_file_error(errno, FileOp::Open, kWhere);
  write_work_file(file, kWhere, [&](TextWriter& out) {
    out.write_line(absolute_of(doc_name));
    out.write_line(line);
  });
}
