// A line of a TeX log written with file:line messages that reports an
// error: "FILE.tex:LINE: message", or of another file TeX names by its
// path ("/usr/share/.../x.sty:LINE: ...", "./x.cls:LINE: ..."). The log
// reader (tex_log_messages) finds the errors so.
#pragma once
#include <optional>
#include <string>
#include <string_view>

struct TexErrorLine {
  std::string file;  // as the typesetter named it, without a leading "./"
  int line = 0;
  std::string message;
};

// The error a log line reports; nothing for any other line.
std::optional<TexErrorLine> parse_tex_error_line(std::string_view line);
