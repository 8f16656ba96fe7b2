#include "editor/navigation/log_messages.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/encodings/text_encoding.h"
#include "common/files/text_file.h"
#include "common/terminal/key_source.h"
#include "common/tex/root_document.h"
#include "common/tex/tex_log_messages.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/key_map.h"
#include "editor/core/runs.h"
#include "editor/navigation/file_dialogs.h"
#include "editor/navigation/jumps.h"
#include "editor/navigation/log_viewer.h"

namespace fs = std::filesystem;

namespace {

// TeX writes the document's own text (the command it stopped after) as it
// read it: in UTF-8 for a UTF-8 document, in the code page for one in the
// code page.
std::string words_for_screen(const TexLogMessage& m) {
  return scan_format(m.words).encoding == Encoding::Utf8 ? name_for_screen(m.words) : m.words;
}

// The log of the last typesetting: the one the driver named, else the
// document's own.
std::string last_log(const Editor& ed) {
  return ed.session.log_name.empty() ? log_name(ed.doc.name) : ed.session.log_name;
}

// A message's file as the working directory sees it: TeX ran in the log's
// directory.
std::string path_of(const std::string& log, const std::string& file) {
  if (file.starts_with('/')) return file;
  return (fs::path(log).parent_path() / file).lexically_normal().string();
}

// Where TeX stopped in line `line` of the file: at the end of what it had
// read of the line (`context`, which TeX may begin with "..."), in the row
// of the line's run that holds it; the line's first row when the text is
// not found there.
RowPlace place_of_message(const Editor& ed, int line, std::string_view context) {
  const RowPlace first{first_row_of(ed, line), 1};
  if (first.line > ed.doc.line_count || run_first_row(ed, first.line) == run_last_row(ed, first.line)) return first;
  std::string read = scan_format(context).encoding == Encoding::Utf8 ? name_for_screen(context) : std::string(context);
  if (read.starts_with("...")) read.erase(0, 3);
  const std::string text = run_text(ed, first.line);
  const size_t at = read.empty() ? std::string::npos : text.find(read);
  if (at == std::string::npos) return first;
  // Right after the last character read, on that character's row.
  RowPlace place = row_of_offset(ed, line, int(at + read.size()) - 1);
  place.col = std::min(place.col + 1, kLineMax);
  return place;
}

void go_to_message(Editor& ed, const TexLogMessage& m) {
  const RowPlace place = place_of_message(ed, m.line, m.context);
  show_found_place(ed, place.line, place.col);
}

}  // namespace

namespace {

TexErrorWords error_words(const TexLogMessage& error) {
  return {words_for_screen(error), error.line > 0 && !error.file.empty() && !error.file.starts_with('/')};
}

}  // namespace

TexErrorWords first_error_message(std::string_view log) {
  const std::optional<TexLogMessage> error = first_tex_error(log);
  return error ? error_words(*error) : TexErrorWords{};
}

void show_typesetting_error(Editor& ed) {
  if (ed.session.log_name.empty()) return;
  const std::optional<std::string> log = read_whole_file(ed.session.log_name);
  if (!log) return;
  const std::vector<TexLogMessage> messages = tex_log_messages(*log);
  const size_t start = start_error(messages);
  if (start == messages.size()) return;
  const TexErrorWords words = error_words(messages[start]);
  // The editor stands on the error's line (of the document, also for an
  // error in the exported block) when the log names one; Alt+F5 goes on
  // from this error.
  ed.tex_messages.current = int(start);
  // In a long line of a today's document, the row that holds the error.
  const TexLogMessage& m = messages[start];
  if (words.named_line && holds_runs(ed) && file_line_of(ed, ed.view.cur_line) == m.line) go_to_message(ed, m);
  show_on_status_row(ed, (words.named_line ? "riadok " + std::to_string(file_line_of(ed, ed.view.cur_line)) + ": "
                                           : std::string("preklad zlyhal: ")) +
                             words.message);
}

void next_log_message_key(Editor& ed) {
  const std::string log_path = last_log(ed);
  const std::optional<std::string> log = read_whole_file(log_path);
  if (!log) return show_on_status_row(ed, "nie je protokol prekladu " + name_for_screen(log_path));
  const std::vector<TexLogMessage> messages = tex_log_messages(*log);
  if (messages.empty()) return show_on_status_row(ed, "protokol prekladu nehlasi chyby ani varovania");
  ed.tex_messages.current = (ed.tex_messages.current + 1) % int(messages.size());
  const TexLogMessage& m = messages[size_t(ed.tex_messages.current)];
  const std::string count = std::to_string(ed.tex_messages.current + 1) + "/" + std::to_string(messages.size()) + " ";
  const std::string words = words_for_screen(m);
  if (m.line == 0 || m.file.empty()) {
    const bool failed = m.kind == TexMessageKind::Error;
    return show_on_status_row(ed, count + (failed ? "preklad zlyhal: " : "") + words);
  }
  const std::string at_line = count + "riadok " + std::to_string(m.line) + ": " + words;
  const std::string path = path_of(log_path, m.file);
  if (same_file(path, ed.doc.name)) {
    if (m.line <= file_line_count(ed)) go_to_message(ed, m);
    return show_on_status_row(ed, at_line);
  }
  // A chapter of the document: the editor goes on in it.
  if (!m.file.starts_with('/') && is_tex_name(path) && is_regular_file(path)) {
    bool dropped;
    if (!prepare_switch(ed, dropped)) return;
    ed.doc.name = path;
    ed.session.line_arg = m.line;
    ed.tex_messages.text = at_line;
    return switch_document(ed);
  }
  show_on_status_row(
      ed, count + name_for_screen(fs::path(m.file).filename().string()) + ":" + std::to_string(m.line) + ": " + words);
}

void show_switched_log_message(Editor& ed) {
  if (ed.tex_messages.text.empty()) return;
  show_on_status_row(ed, ed.tex_messages.text);
  ed.tex_messages.text.clear();
}

void bind_log_message_keys(KeyMap& m) {
  m.bind_extended(scan::alt_f(5), next_log_message_key, "the next message of the typesetting");
}
