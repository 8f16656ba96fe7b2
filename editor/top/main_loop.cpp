#include "editor/top/main_loop.h"

#include "common/key_source.h"
#include "editor/core/display.h"
#include "editor/core/document_loader.h"
#include "editor/core/editor.h"
#include "editor/core/layouts.h"
#include "editor/core/saving.h"
#include "editor/tex/completion.h"
#include "editor/top/key_bindings.h"

void run_main_loop(Editor& ed) {
  while (!ed.ending && !ed.reload_document) main_loop_pass(ed);
}

void main_loop_pass(Editor& ed) {
  if (ed.line_count > ed.lines_warn) out_of_lines_warning(ed);
  // While keys are queued (a paste, typing ahead) the autosave waits for
  // the first pause in the input, so that its writes to the disk do not
  // hold up the keys behind them.
  if (ed.keys_since_save >= ed.autosave_limit && !ed.keys.key_waiting()) autosave(ed);

  ed.pages.capital_letter = false;
  const Key key = read_key(ed.keys);
  ++ed.keys_read;
  if (!key.extended() || key.scan != ed.failed_leave_key) ed.failed_leave_key = 0;
  if (completion_takes_key(ed, key)) return;
  // A character reaches its operation as the keyboard layout gives it.
  const Key pressed = key.extended() ? key : Key{translate_key(ed, key.ch), 0};
  const Binding& binding = key.extended() ? extended_binding(key.scan) : character_binding(pressed.ch);
  const bool message_stood = ed.status_message;
  ed.status_message = false;
  binding.run(ed, pressed);
  if (!ed.ending && !ed.reload_document) refresh_run_marks(ed);
  // A window that changed while a dialog read the keys is drawn anew now.
  if (!ed.ending && !ed.reload_document && ed.screen.rows() != ed.drawn_rows) redraw_resized(ed);
  show_title(ed);
  // A message that stood on the status row gives it back to its fields,
  // unless the key put up one of its own.
  if (message_stood && !ed.status_message && !ed.ending && !ed.reload_document) {
    if (ed.message_rows > 0) redraw_text(ed);
    ed.message_rows = 0;
    update_status(ed);
    update_status_name(ed);
  }
}
