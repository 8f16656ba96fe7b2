#include "editor/top/main_loop.h"

#include "common/terminal/key_source.h"
#include "editor/core/display.h"
#include "editor/core/document_loader.h"
#include "editor/core/editor.h"
#include "editor/core/layouts.h"
#include "editor/core/saving.h"
#include "editor/tex/completion.h"
#include "editor/top/key_bindings.h"

void run_main_loop(Editor& ed) {
  while (!ed.session.ending && !ed.session.reload_document) main_loop_pass(ed);
}

void main_loop_pass(Editor& ed) {
  if (ed.doc.line_count > ed.doc.lines_warn) out_of_lines_warning(ed);
  // While keys are queued (a paste, typing ahead) the autosave waits for
  // the first pause in the input, so that its writes to the disk do not
  // hold up the keys behind them.
  if (ed.doc.keys_since_save >= ed.settings.autosave_limit && !ed.keys.key_waiting()) autosave(ed);

  ed.pages.capital_letter = false;
  const Key key = read_key(ed.keys);
  ++ed.session.keys_read;
  if (!key.extended() || key.scan != ed.session.failed_leave_key) ed.session.failed_leave_key = 0;
  if (completion_takes_key(ed, key)) return;
  // A character reaches its operation as the keyboard layout gives it.
  const Key pressed = key.extended() ? key : Key{translate_key(ed, key.ch), 0};
  const Binding& binding = key.extended() ? extended_binding(key.scan) : character_binding(pressed.ch);
  const bool message_stood = ed.view.status_message;
  ed.view.status_message = false;
  binding.run(ed, pressed);
  if (!ed.session.ending && !ed.session.reload_document) refresh_run_marks(ed);
  // A window that changed while a dialog read the keys is drawn anew now.
  if (!ed.session.ending && !ed.session.reload_document && ed.screen.rows() != ed.view.drawn_rows) redraw_resized(ed);
  show_title(ed);
  // A message that stood on the status row gives it back to its fields,
  // unless the key put up one of its own.
  if (message_stood && !ed.view.status_message && !ed.session.ending && !ed.session.reload_document) {
    if (ed.view.message_rows > 0) redraw_text(ed);
    ed.view.message_rows = 0;
    update_status(ed);
    update_status_name(ed);
  }
}
