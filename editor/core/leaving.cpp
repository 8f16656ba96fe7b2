#include "editor/core/leaving.h"

#include <memory>
#include <optional>
#include <string>

#include "common/base/dos_error.h"
#include "common/hand_over/cursor_place.h"
#include "common/hand_over/hand_over.h"
#include "common/terminal/key_source.h"
#include "editor/core/action_file.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/runs.h"
#include "editor/core/saving.h"

namespace {

enum class Saving { Save, Ask };
enum class Clearing { WholeScreen, Window, None };

struct LeaveKey {
  uint8_t scan;
  next_action::Code code;
  Saving saving;
  Clearing clearing;
};

constexpr LeaveKey kLeaveKeys[] = {
    {scan::f(5), next_action::Typeset, Saving::Save, Clearing::Window},
    {scan::ctrl_f(5), next_action::View, Saving::Ask, Clearing::Window},
    {scan::shift_f(8), next_action::EditWithOther, Saving::Save, Clearing::Window},
    {scan::ctrl_f(2), next_action::EditFormulas, Saving::Save, Clearing::Window},
    {scan::ctrl_f(6), next_action::ViewBlock, Saving::Ask, Clearing::Window},
    {scan::shift_f(5), next_action::TypesetFull, Saving::Save, Clearing::Window},
    {scan::shift_f(6), next_action::ViewSecond, Saving::Ask, Clearing::Window},
    {scan::f(9), next_action::Quit, Saving::Save, Clearing::WholeScreen},
    {scan::ctrl_f(9), next_action::Quit, Saving::Ask, Clearing::WholeScreen},
    {scan::ctrl_f(4), next_action::SpellCheck, Saving::Save, Clearing::Window},
    {scan::shift_f(4), next_action::SpellCheckOther, Saving::Save, Clearing::Window},
    {scan::ctrl_f(1), next_action::Help, Saving::Save, Clearing::None},
};

const LeaveKey* find_leave_key(uint8_t scan) {
  for (const LeaveKey& key : kLeaveKeys)
    if (key.scan == scan) return &key;
  return nullptr;
}

// How a leave went. A leave whose file error stood in the way a second
// time in a row ends all the same, once the text is safe, and the error
// then ends the program with its run-time error report.
struct Outcome {
  bool left = false;
  std::optional<RuntimeError> error;
};

// The action file with the key's code, written out but not yet under its
// name; nothing when it cannot be written (the error is kept).
std::unique_ptr<ReplacingFile> prepare_hand_over(Editor& ed, next_action::Code code,
                                                 std::optional<RuntimeError>& error) {
  const next_action::Code before = ed.session.next_action;
  ed.session.next_action = code;
  try {
    return prepare_action_file(ed);
  } catch (const RuntimeError& e) {
    ed.session.next_action = before;
    error = e;
    return nullptr;
  }
}

bool commit_hand_over(ReplacingFile& file, std::optional<RuntimeError>& error) {
  try {
    file.commit();
    return true;
  } catch (const RuntimeError& e) {
    error = e;
    return false;
  }
}

// On a first failure the editor stays, with the message shown.
Outcome stay_after(Editor& ed, const RuntimeError& error, std::string_view name) {
  show_file_error(ed, error, name);
  return {};
}

// The keys that save: the action file is written first and the document
// saved after it, but the action file takes its name only once the
// document is saved, so that it never tells the driver more than what
// happened. A save that fails keeps the editor going with the code it had.
Outcome leave_saving(Editor& ed, const LeaveKey& key, bool again) {
  const next_action::Code before = ed.session.next_action;
  std::optional<RuntimeError> error;
  const std::unique_ptr<ReplacingFile> action = prepare_hand_over(ed, key.code, error);
  if (error && !again) return stay_after(ed, *error, kActionFile);
  if (error) ed.session.next_action = key.code;
  if (!save_document(ed)) {
    ed.session.next_action = before;
    return {};
  }
  if (action && !commit_hand_over(*action, error) && !again) {
    ed.session.next_action = before;
    return stay_after(ed, *error, kActionFile);
  }
  return {true, error};
}

// The keys that ask: the prompt (and its save) first, then the action
// file. A dropped document counts as changed again if the editor stays.
// An unchanged document is not asked about, but a changed formula file is
// still written, as every way out of the prompt writes it.
Outcome leave_asking(Editor& ed, const LeaveKey& key, bool again, bool& prompt_window_active) {
  PromptAnswer answer = PromptAnswer::Saved;
  std::optional<RuntimeError> error;
  if (ed.doc.modified) {
    answer = ask_to_save(ed);
  } else if (ed.session.formula_dirty) {
    try {
      write_formula_file(ed);
    } catch (const RuntimeError& e) {
      if (!again) return stay_after(ed, e, ed.session.formula_name);
      error = e;
    }
  }
  if (answer == PromptAnswer::Failed) return {};
  const bool dropped = answer != PromptAnswer::Saved;
  if (answer == PromptAnswer::DroppedFormulaUnwritten) {
    // The prompt has shown why; asked again, the formula file gets one more try.
    if (!again) {
      ed.doc.modified = true;
      return {};
    }
    try {
      write_formula_file(ed);
    } catch (const RuntimeError& e) {
      error = e;
    }
  }
  const next_action::Code before = ed.session.next_action;
  const std::unique_ptr<ReplacingFile> action = prepare_hand_over(ed, key.code, error);
  if (!action || !commit_hand_over(*action, error)) {
    if (!again) {
      ed.session.next_action = before;
      if (dropped) ed.doc.modified = true;
      return stay_after(ed, *error, kActionFile);
    }
    ed.session.next_action = key.code;
  }
  prompt_window_active = dropped;
  return {true, error};
}

void clear_for_driver(Editor& ed, Clearing clearing, bool prompt_window_active) {
  switch (clearing) {
    case Clearing::WholeScreen: ed.screen.full_window(); break;
    case Clearing::Window:
      if (!prompt_window_active) editor_window(ed);
      break;
    case Clearing::None: return;
  }
  leave_screen(ed);
}

// Database changes that an earlier write could not put in the formula
// file: the leaving key asks about them as about unsaved text. "y" tries
// again (the editor stays if that fails too); "n" gives them up, and when
// the file still cannot be written, its run-time error ends the editor,
// which first rescues them beside the formula file. False: stay.
bool ask_about_unwritten_formulas(Editor& ed) {
  if (!ed.session.formula_dirty || !ed.session.formula_write_failed) return true;
  const PromptAnswer answer = ask_to_save(ed);
  if (answer == PromptAnswer::Failed) return false;
  if (answer == PromptAnswer::DroppedFormulaUnwritten) write_formula_file(ed);
  return true;
}

void leave(Editor& ed, const LeaveKey& key) {
  const bool again = ed.session.failed_leave_key == key.scan;
  ed.session.failed_leave_key = key.scan;  // until the leave succeeds
  if (!ask_about_unwritten_formulas(ed)) return;
  bool prompt_window_active = false;
  const Outcome outcome =
      key.saving == Saving::Save ? leave_saving(ed, key, again) : leave_asking(ed, key, again, prompt_window_active);
  if (!outcome.left) return;
  hand_over_cursor_place({ed.doc.name, file_line_of(ed, ed.view.cur_line)});
  ed.session.failed_leave_key = 0;
  clear_for_driver(ed, key.clearing, prompt_window_active);
  ed.session.ending = true;
  if (outcome.error) throw *outcome.error;
}

}  // namespace

bool leave_command(Editor& ed, uint8_t scan) {
  const LeaveKey* key = find_leave_key(scan);
  if (key == nullptr) return false;
  leave(ed, *key);
  return true;
}

void leave_after_export(Editor& ed, next_action::Code code) {
  leave(ed, {scan::f(6), code, Saving::Save, Clearing::Window});
}
