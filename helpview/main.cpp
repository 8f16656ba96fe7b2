// helpview DIR: the editor's command menu, explained from DIR/latex.hlp.
#include <string>

#include <optional>
#include <vector>

#include "common/base/program_options.h"
#include "common/terminal/terminal.h"
#include "helpview/helpview.h"

namespace {

constexpr const char* kUsage =
    "pouzitie: helpview [ADRESAR]\n"
    "  prehlad prikazov editora z ADRESAR/latex.hlp (bez neho z korenoveho adresara)\n";

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> code = standard_options({argv + 1, argv + argc}, "helpview", kUsage)) return *code;
  // Without an argument the help file is looked for in the root directory.
  const std::string dir = argc > 1 ? argv[1] : "";
  return run_on_terminal([&](Screen& s, KeySource& k) { run_helpview(s, k, dir); }, EndRequests::AtOnce,
                         TerminalKeyModes::Plain, WindowRows::TheTerminal);
}
