// A line of a TeX log written with file:line messages that reports an
// error: "FILE.tex:LINE: message", or of another file TeX names by its
// path ("/usr/share/.../x.sty:LINE: ...", "./x.cls:LINE: ..."). The driver reads it to start the editor
// on the error's file and line, the editor to show TeX's words.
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
