#include "editor/core/startup.h"

#include <algorithm>

#include "common/base/dos_error.h"
#include "common/files/text_file.h"
#include "common/hand_over/hand_over.h"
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
  ed.session.refusal = message;
  ed.session.ending = true;
  return false;
}

}  // namespace

// The editor starts from Editor's own defaults.
bool start_editor(Editor& ed, const std::vector<std::string>& args) {
  read_action_file(ed);

  const EditorArguments given = parse_editor_arguments(args);
  ed.session.formula_name = given.formula_file;
  if (ed.session.formula_name.empty()) return stop_with(ed, "chyba druhy  parameter: formuly");
  TextReader formulas("formula file", kFormulaBuffer);
  if (!formulas.open(ed.session.formula_name)) return stop_with(ed, "chyba pri otvoreni suboru formul");
  load_formula_file(ed, formulas);

  read_name_list(ed);
  ed.doc.name = given.document;
  if (ed.doc.name.empty()) ed.doc.name = ed.session.name_list[size_t(ed.session.name_index)];
  if (has_control_character(ed.doc.name)) return stop_with(ed, kControlInName);
  // As far as a line of the longest document reaches (a block line is
  // given negated).
  ed.session.line_arg = std::clamp(given.line, -kRunLinesMax, kRunLinesMax);
  ed.session.log_name = given.log;
  allocate_line_store(ed, kFreeBytes);
  draw_key_help_line(ed);
  return true;
}
