#include "tex_log_messages.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "tex_error_line.h"

namespace {

std::string_view trimmed_end(std::string_view s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.remove_suffix(1);
  return s;
}

std::string without_dot_slash(std::string_view name) {
  while (name.starts_with("./")) name.remove_prefix(2);
  return std::string(name);
}

// The lines of a log, one at a time.
class LogLines {
 public:
  explicit LogLines(std::string_view log) : log_(log) {}
  bool next(std::string_view& line) {
    if (at_ >= log_.size()) return false;
    const size_t end = std::min(log_.find('\n', at_), log_.size());
    line = trimmed_end(log_.substr(at_, end - at_));
    at_ = end + 1;
    return true;
  }
  // The rest of the log from the line after the last one read.
  LogLines rest() const { return LogLines(log_.substr(std::min(at_, log_.size()))); }

 private:
  std::string_view log_;
  size_t at_ = 0;
};

// The files TeX has open, as its log shows them: "(" before a file's name
// when it opens it, the matching ")" when it closes it. Parentheses of
// other text come in pairs and keep an empty place.
class OpenFiles {
 public:
  void see(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == ')') {
        if (!open_.empty()) open_.pop_back();
      } else if (line[i] == '(') {
        size_t end = i + 1;
        while (end < line.size() && line[end] != ' ' && line[end] != '(' && line[end] != ')') ++end;
        const std::string_view name = line.substr(i + 1, end - i - 1);
        open_.push_back(looks_like_file(name) ? without_dot_slash(name) : std::string());
      }
    }
  }
  // The innermost file open.
  std::string current() const {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
      if (!it->empty()) return *it;
    return "";
  }

 private:
  static bool looks_like_file(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot != std::string_view::npos && dot + 1 < name.size() && name.find('/') != std::string_view::npos;
  }
  std::vector<std::string> open_;
};

// The line number after `label` in `text` ("input line 12", "at lines
// 10--12"); 0 when there is none. A negative number is none: the editor
// would take it for a line of the block.
int number_after(std::string_view text, std::string_view label) {
  const size_t at = text.find(label);
  if (at == std::string_view::npos) return 0;
  const char* const digits = text.data() + at + label.size();
  int n = 0;
  const auto [end, ec] = std::from_chars(digits, text.data() + text.size(), n);
  return ec == std::errc() && end != digits && n > 0 ? n : 0;
}

// What TeX says in the wake of an error it already reported.
bool follows_an_error(std::string_view words) {
  return words == "Emergency stop." || words.starts_with("==>") || words.starts_with(" ==>");
}

// The end of the "l.LINE ..." line that follows an error, up to the next
// error: the command TeX stopped after.
std::string stopped_after(LogLines rest) {
  std::string_view line;
  while (rest.next(line)) {
    if (parse_tex_error_line(line) || line.starts_with("! ")) break;
    if (!line.starts_with("l.")) continue;
    const size_t blank = line.find(' ');
    return blank == std::string_view::npos ? "" : std::string(line.substr(blank + 1));
  }
  return "";
}

// The error a log line reports, if any. `after_error`: an error came
// before, and what TeX says in its wake is none.
std::optional<TexLogMessage> error_on(std::string_view line, const LogLines& lines, bool after_error) {
  std::optional<TexLogMessage> m;
  if (const std::optional<TexErrorLine> error = parse_tex_error_line(line)) {
    m = TexLogMessage{TexMessageKind::Error, error->file, error->line, error->message, ""};
  } else if (line.starts_with("! ")) {
    m = TexLogMessage{TexMessageKind::Error, "", 0, std::string(line.substr(2)), ""};
  } else {
    return std::nullopt;
  }
  if (after_error && follows_an_error(m->words)) return std::nullopt;
  const std::string command = stopped_after(lines.rest());
  if (!command.empty()) m->words += " " + command;
  m->context = command;
  return m;
}

bool undefined_reference(std::string_view line) {
  return (line.find("Warning: Reference ") != std::string_view::npos ||
          line.find("Warning: Citation ") != std::string_view::npos) &&
         line.find(" undefined") != std::string_view::npos;
}

}  // namespace

std::vector<TexLogMessage> tex_log_messages(std::string_view log) {
  std::vector<TexLogMessage> errors, references, boxes;
  OpenFiles files;
  bool in_box = false;
  LogLines lines(log);
  std::string_view line;
  while (lines.next(line)) {
    if (std::optional<TexLogMessage> error = error_on(line, lines, !errors.empty())) {
      errors.push_back(std::move(*error));
    } else if (undefined_reference(line)) {
      const size_t warning = line.find("Warning: ");
      references.push_back({TexMessageKind::UndefinedReference, files.current(), number_after(line, "input line "),
                            std::string(line.substr(warning + 9)), ""});
    } else if (line.starts_with("Overfull \\")) {
      const int at = line.find("at lines ") != std::string_view::npos ? number_after(line, "at lines ")
                                                                      : number_after(line, "at line ");
      boxes.push_back({TexMessageKind::OverfullBox, files.current(), at, std::string(line), ""});
    }
    // The contents of a box that a box message shows, up to an empty line,
    // are the document's text: its parentheses are no files.
    if (line.starts_with("Overfull \\") || line.starts_with("Underfull \\")) {
      in_box = true;
    } else if (line.empty()) {
      in_box = false;
    }
    if (!in_box) files.see(line);
  }
  errors.insert(errors.end(), references.begin(), references.end());
  errors.insert(errors.end(), boxes.begin(), boxes.end());
  return errors;
}

size_t start_error(const std::vector<TexLogMessage>& messages) {
  size_t first = messages.size();
  for (size_t i = 0; i < messages.size() && messages[i].kind == TexMessageKind::Error; ++i) {
    if (first == messages.size()) first = i;
    if (!messages[i].file.empty() && !messages[i].file.starts_with('/')) return i;
  }
  return first;
}

std::optional<TexLogMessage> first_tex_error(std::string_view log) {
  const std::vector<TexLogMessage> all = tex_log_messages(log);
  const size_t start = start_error(all);
  if (start == all.size()) return std::nullopt;
  return all[start];
}
