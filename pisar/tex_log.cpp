#include "pisar/tex_log.h"

#include <charconv>
#include <algorithm>
#include <cstdint>

namespace {

// The number behind "FILE:" on a log line of the form "FILE:NUMBER: text".
int error_line_number(std::string_view line, std::string_view file) {
  if (line.size() <= file.size() || line.substr(0, file.size()) != file || line[file.size()] != ':') return 0;
  line.remove_prefix(file.size() + 1);
  int number = 0;
  const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), number);
  if (ec != std::errc() || end == line.data() || end == line.data() + line.size() || *end != ':') return 0;
  return number > 0 ? number : 0;
}

// Characters that a file name may hold for the typesetter to open it and
// for its helpers, which pass names on through a shell, to keep it whole.
bool plain_name_char(unsigned char c) {
  if (c >= 0x80) return true;  // national letters
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '.': case '_': case '-': case '+': case ',': case '=': case '@': case ' ': case '\'':
      return true;
    default:
      return false;
  }
}

}  // namespace

int first_error_line(std::string_view log, std::string_view file) {
  const std::string_view bare = file.substr(0, 2) == "./" ? file.substr(2) : file;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    if (end == std::string_view::npos) end = log.size();
    std::string_view line = log.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (const int n = error_line_number(line, file)) return n;
    if (const int n = error_line_number(line, bare)) return n;
    start = end + 1;
  }
  return 0;
}

std::optional<TexErrorLine> first_error(std::string_view log) {
  for (size_t start = 0; start < log.size();) {
    const size_t end = std::min(log.find('\n', start), log.size());
    const std::string_view line = log.substr(start, end - start);
    start = end + 1;
    if (auto error = parse_tex_error_line(line)) return error;
  }
  return std::nullopt;
}

std::string tex_job_name(std::string_view stem) {
  bool plain = !stem.empty() && stem.front() != ' ' && stem.back() != ' ' && stem.find("  ") == std::string_view::npos;
  for (unsigned char c : stem) plain = plain && plain_name_char(c);
  if (plain) return std::string(stem);
  std::string job = "pisar-";
  for (unsigned char c : stem) job += (plain_name_char(c) && c != ' ' && c != '\'') ? char(c) : '_';
  // Names that differ only where "_" stands get link names of their own.
  uint32_t h = 2166136261u;
  for (unsigned char c : stem) h = (h ^ c) * 16777619u;
  static constexpr char kDigits[] = "0123456789abcdef";
  job += '-';
  for (int shift = 28; shift >= 0; shift -= 4) job += kDigits[(h >> shift) & 0xF];
  return job;
}

std::string missing_tex_file(std::string_view log) {
  // "! LaTeX Error: ..." or, with file:line messages, "./doc.tex:3: LaTeX Error: ...".
  constexpr std::string_view kStart = "LaTeX Error: File `", kEnd = "' not found.";
  const size_t at = log.find(kStart);
  if (at == std::string_view::npos) return "";
  const size_t name = at + kStart.size();
  const size_t end = log.find(kEnd, name);
  const size_t line_end = log.find('\n', name);
  if (end == std::string_view::npos || end > line_end) return "";
  return std::string(log.substr(name, end - name));
}

std::string package_of_tex_file(std::string_view table, std::string_view file) {
  if (file.empty()) return "";
  // A package named without its extension is a .sty.
  const std::string wanted = file.find('.') == std::string_view::npos ? std::string(file) + ".sty" : std::string(file);
  for (size_t at = 0; at < table.size();) {
    const size_t end = std::min(table.find('\n', at), table.size());
    const std::string_view line = table.substr(at, end - at);
    at = end + 1;
    if (line.starts_with('#')) continue;
    const size_t blank = line.find(' ');
    if (blank != std::string_view::npos && line.substr(0, blank) == wanted) return std::string(line.substr(blank + 1));
  }
  return "";
}
