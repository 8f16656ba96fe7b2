#include <cstdio>
#include <string>
#include <vector>

#include "common/terminal.h"
#include "editor/top/run_editor.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // A termination request (the terminal closed, SIGTERM) ends the wait for
  // the next key, so that unsaved text is saved before the editor ends.
  std::string refusal;
  const int rc =
      run_on_terminal([&](Screen& s, KeySource& k) { run_editor(s, k, args, &refusal); }, EndRequests::AtNextKey,
                      TerminalKeyModes::Editing, WindowRows::TheTerminal);
  // A refused document's message stays on the screen; the driver also
  // finds it on the standard error.
  if (!refusal.empty()) std::fprintf(stderr, "%s\n", refusal.c_str());
  return rc;
}
