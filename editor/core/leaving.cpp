#include "editor/core/leaving.h"

#include <string>

#include "common/dos_error.h"
#include "common/key_source.h"
#include "editor/core/action_file.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/saving.h"
#include "editor/core/startup.h"

namespace {

enum class Saving { Save, Ask };
enum class Clearing { WholeScreen, Window, None };

struct LeaveKey {
  uint8_t scan;
  int code;
  Saving saving;
  Clearing clearing;
  int hint_key = 0;  // the key takes a hint while this many hints are shown
};

constexpr LeaveKey kLeaveKeys[] = {
    {scan::f(5), 1, Saving::Save, Clearing::Window, 5},
    {scan::ctrl_f(5), 2, Saving::Ask, Clearing::Window},
    {scan::shift_f(8), 3, Saving::Save, Clearing::Window},
    {scan::ctrl_f(2), 4, Saving::Save, Clearing::Window},
    {scan::ctrl_f(6), 6, Saving::Ask, Clearing::Window},
    {scan::shift_f(5), 7, Saving::Save, Clearing::Window},
    {scan::shift_f(6), 8, Saving::Ask, Clearing::Window},
    {scan::f(9), 11, Saving::Save, Clearing::WholeScreen, 9},
    {scan::ctrl_f(9), 11, Saving::Ask, Clearing::WholeScreen},
    {scan::ctrl_f(4), 21, Saving::Save, Clearing::Window},
    {scan::shift_f(4), 22, Saving::Save, Clearing::Window},
    {scan::ctrl_f(1), 23, Saving::Save, Clearing::None},
};

const LeaveKey* find_leave_key(uint8_t scan) {
  for (const LeaveKey& key : kLeaveKeys)
    if (key.scan == scan) return &key;
  return nullptr;
}

// Sets the code and writes the action file; when the file cannot be
// written the code goes back and the editor stays.
bool hand_over(Editor& ed, int code) {
  const int before = ed.next_action;
  ed.next_action = code;
  try {
    write_action_file(ed);
    return true;
  } catch (const RuntimeError& e) {
    ed.next_action = before;
    show_file_error(ed, e, kActionFileName);
    return false;
  }
}

// The keys that save: the action file first, then the document. A save
// that fails keeps the editor going with the code it had.
bool leave_saving(Editor& ed, const LeaveKey& key) {
  const int before = ed.next_action;
  if (!hand_over(ed, key.code)) return false;
  if (save_document(ed)) return true;
  ed.next_action = before;
  return false;
}

// The keys that ask: the prompt (and its save) first, then the action
// file. A dropped document counts as changed again if the editor stays.
// An unchanged document is not asked about, but a changed formula file is
// still written, as every way out of the prompt writes it.
bool leave_asking(Editor& ed, const LeaveKey& key, bool& prompt_window_active) {
  PromptAnswer answer = PromptAnswer::Saved;
  if (ed.modified)
    answer = ask_to_save(ed);
  else if (ed.formula_dirty && !write_formula_file_or_report(ed))
    answer = PromptAnswer::Failed;
  if (answer == PromptAnswer::Failed) return false;
  if (!hand_over(ed, key.code)) {
    if (answer == PromptAnswer::Dropped) ed.modified = true;
    return false;
  }
  prompt_window_active = answer == PromptAnswer::Dropped;
  return true;
}

void clear_for_driver(Editor& ed, Clearing clearing, bool prompt_window_active) {
  switch (clearing) {
    case Clearing::WholeScreen:
      ed.screen.full_window();
      break;
    case Clearing::Window:
      if (!prompt_window_active) editor_window(ed);
      break;
    case Clearing::None:
      return;
  }
  leave_screen(ed);
}

}  // namespace

bool leave_command(Editor& ed, uint8_t scan) {
  const LeaveKey* key = find_leave_key(scan);
  if (key == nullptr || (key->hint_key != 0 && ed.hint_count >= key->hint_key)) return false;
  bool prompt_window_active = false;
  const bool left = key->saving == Saving::Save ? leave_saving(ed, *key) : leave_asking(ed, *key, prompt_window_active);
  if (!left) return true;
  clear_for_driver(ed, key->clearing, prompt_window_active);
  ed.ending = true;
  return true;
}
