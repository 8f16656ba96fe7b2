#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/base/program_options.h"
#include "common/terminal/terminal.h"
#include "editor/top/run_editor.h"

namespace {

constexpr const char* kUsage =
    "pouzitie: editor DOKUMENT SUBOR_FORMUL [RIADOK [LOG]]\n"
    "  editor pre LaTeX; spusta ho pisar (pisar DOKUMENT), ktory robi preklad,\n"
    "  prezeranie a kontrolu pravopisu medzi jeho behmi\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The call of two and more arguments is the driver's, whatever they are.
  if (args.size() == 1)
    if (const std::optional<int> code = standard_options(args, "editor", kUsage)) return *code;
  // A termination request (the terminal closed, SIGTERM) ends the wait for
  // the next key, so that unsaved text is saved before the editor ends.
  std::string refusal;
  const int rc = run_on_terminal([&](Screen& s, KeySource& k) { run_editor(s, k, args, &refusal); },
                                 EndRequests::AtNextKey, TerminalKeyModes::Editing, WindowRows::TheTerminal);
  // A refused document's message stays on the screen; the driver also
  // finds it on the standard error.
  if (!refusal.empty()) std::fprintf(stderr, "%s\n", refusal.c_str());
  return rc;
}
