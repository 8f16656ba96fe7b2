#include "pisar/files.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

bool write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing flushes the buffer, so a write that fails only then still makes the result false, as a
  // failed open does.
  out.close();
  return bool(out);
}

bool file_exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::string dir_part(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

std::string name_part(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::string file_argument(const std::string& path) { return !path.empty() && path[0] == '-' ? "./" + path : path; }

std::string stem_of(const std::string& name) {
  const size_t dot = name.rfind('.');
  // "a.b.tex" gives "a.b"; a leading dot starts no extension, so ".tex" stays whole.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}
