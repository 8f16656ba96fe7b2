#include "editor/top/run_editor.h"

#include <memory>

#include "common/base/dos_error.h"
#include "common/terminal/key_source.h"
#include "editor/core/document_loader.h"
#include "editor/core/editor.h"
#include "editor/core/emergency_save.h"
#include "editor/core/startup.h"
#include "editor/navigation/log_messages.h"
#include "editor/top/main_loop.h"

// One run: start-up, the first document, then the main loop, which returns
// either at a leaving key or to load the document that doc_name now names.
// When no key can come any more, or a run-time error ends the editor,
// unsaved text and database changes are saved beside their files first.
int run_editor(Screen& screen, KeySource& keys, const std::vector<std::string>& args, std::string* refusal) {
  const auto ed = std::make_unique<Editor>(screen, keys);
  const auto ended = [&] {
    if (refusal != nullptr) *refusal = ed->session.refusal;
    return 0;
  };
  try {
    if (!start_editor(*ed, args) || !document_load_cycle(*ed)) return ended();
    // After a failed typesetting run, TeX's words until the first key.
    show_typesetting_error(*ed);
    for (;;) {
      run_main_loop(*ed);
      if (ed->session.ending || !document_load_cycle(*ed)) return ended();
      show_switched_log_message(*ed);
    }
  } catch (InputClosed& e) {
    e.farewell = emergency_save(*ed);
    throw;
  } catch (RuntimeError& e) {
    e.farewell = emergency_save(*ed);
    throw;
  }
}
