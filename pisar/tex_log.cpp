#include "pisar/tex_log.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "common/tex/tex_log_messages.h"

namespace {

// Characters that a file name may hold for the typesetter to open it and
// for its helpers, which pass names on through a shell, to keep it whole.
bool plain_name_char(unsigned char c) {
  if (c >= 0x80) return true;  // national letters
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '.':
    case '_':
    case '-':
    case '+':
    case ',':
    case '=':
    case '@':
    case ' ':
    case '\'': return true;
    default: return false;
  }
}

}  // namespace

int first_error_line(std::string_view log, std::string_view file) {
  const std::string_view bare = file.starts_with("./") ? file.substr(2) : file;
  for (const TexLogMessage& m : tex_log_messages(log)) {
    if (m.kind != TexMessageKind::Error) break;
    if (m.file == bare && m.line > 0) return m.line;
  }
  return 0;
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
