// helpview DIR: the editor's command menu, explained from DIR/latex.hlp.
#include <string>

#include "common/terminal.h"
#include "helpview/helpview.h"

int main(int argc, char** argv) {
  // Without an argument the help file is looked for in the root directory.
  const std::string dir = argc > 1 ? argv[1] : "";
  return run_on_terminal([&](Screen& s, KeySource& k) { run_helpview(s, k, dir); }, EndRequests::AtOnce,
                         TerminalKeyModes::Plain, WindowRows::TheTerminal);
}
