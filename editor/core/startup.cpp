#include "editor/core/startup.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "common/dos_error.h"
#include "common/text_file.h"
#include "editor/core/action_file.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"

namespace {

constexpr int64_t kFreeBytes = int64_t(1) << 30;  // memory is never short here
constexpr size_t kFormulaBuffer = 24768;
constexpr size_t kLongestName = 4096;  // names are kept whole
constexpr int kSavedNames = 18;
constexpr const char* kNameListFile = "meno.tmz";
constexpr const char* kCursorFile = "cursor.tmz";
constexpr const char* kLoadFileEntry = " --- load file ---";
constexpr const char* kNoName = "xxxxxxxx.xxx";
constexpr const char* kControlInName = "nazov suboru obsahuje riadiaci znak";

bool is_space(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// One integer as a text-file integer read takes it: blanks and line ends
// skipped, 0 at the end of the file, anything but a number the error 106.
int read_integer(TextReader& file, const char* where) {
  while (is_space(file.peek())) file.get();
  if (file.peek() < 0) return 0;
  std::string text;
  while (file.peek() >= 0 && !is_space(file.peek())) text += char(file.get());
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < SHRT_MIN || value > SHRT_MAX)
    throw RuntimeError(106, where);
  return value;
}

void read_name_list(Editor& ed) {
  TextReader names("name list");
  if (!names.open(kNameListFile)) {
    for (int i = 2; i <= kSavedNames; ++i) ed.name_list[size_t(i)].clear();
    ed.name_list[1] = kNoName;
    ed.name_index = 1;
    ed.name_prev = kNameListSize;
  } else {
    TextReader cursor("cursor file");
    if (!cursor.open(kCursorFile)) throw_file_error(cursor.open_errno(), FileOp::Open, "cursor file");
    ed.name_index = read_integer(cursor, "cursor file");
    ed.name_prev = read_integer(cursor, "cursor file");
    // An entry outside the list would name no document at all.
    if (ed.name_index < 1 || ed.name_index > kNameListSize) ed.name_index = 1;
    if (ed.name_prev < 1 || ed.name_prev > kNameListSize) ed.name_prev = kNameListSize;
    for (int i = 1; i <= kSavedNames; ++i) {
      std::string name;
      names.read_line(name, kLongestName);
      ed.name_list[size_t(i)] = name;
    }
  }
  ed.name_list[kNameListSize] = kLoadFileEntry;
}

// Start-up stops with a line of its own on the screen, left shown for the
// driver; what is written next starts on the row below.
bool stop_with(Editor& ed, std::string_view message) {
  ed.screen.write_line(message);
  ed.refusal = message;
  ed.ending = true;
  return false;
}

std::string argument(const std::vector<std::string>& args, size_t i) { return i < args.size() ? args[i] : ""; }

}  // namespace

int line_argument(const std::string& text) {
  const char* begin = text.data();
  const char* const last = text.data() + text.size();
  if (begin != last && *begin == '+') ++begin;
  long value = 0;
  const auto [end, ec] = std::from_chars(begin, last, value);
  if (ec != std::errc() || end != last || begin == last) return 0;
  return int(std::clamp<long>(value, SHRT_MIN, SHRT_MAX));
}

// The editor starts from Editor's own defaults.
bool start_editor(Editor& ed, const std::vector<std::string>& args) {
  read_action_file(ed);

  ed.formula_name = argument(args, 1);
  if (ed.formula_name.empty()) return stop_with(ed, "chyba druhy  parameter: formuly");
  TextReader formulas("formula file", kFormulaBuffer);
  if (!formulas.open(ed.formula_name)) return stop_with(ed, "chyba pri otvoreni suboru formul");
  load_formula_file(ed, formulas);

  read_name_list(ed);
  ed.doc_name = argument(args, 0);
  if (ed.doc_name.empty()) ed.doc_name = ed.name_list[size_t(ed.name_index)];
  if (has_control_character(ed.doc_name)) return stop_with(ed, kControlInName);
  ed.line_arg = line_argument(argument(args, 2));
  ed.log_name = argument(args, 3);
  allocate_line_store(ed, kFreeBytes);
  draw_key_help_line(ed);
  return true;
}
