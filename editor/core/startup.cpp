#include "editor/core/startup.h"

#include <algorithm>
#include <charconv>

#include "common/dos_error.h"
#include "common/text_file.h"
#include "editor/core/action_file.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/name_list_file.h"

namespace {

constexpr int64_t kFreeBytes = int64_t(1) << 30;  // memory is never short here
constexpr size_t kFormulaBuffer = 24768;
constexpr const char* kControlInName = "nazov suboru obsahuje riadiaci znak";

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
  // As far as a line of the longest document reaches (a block line is
  // given negated).
  return int(std::clamp<long>(value, -kRunLinesMax, kRunLinesMax));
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
