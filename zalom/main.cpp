#include <string>
#include <vector>

#include "common/terminal.h"
#include "zalom.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return run_on_terminal([&](Screen& screen, KeySource&) { run_zalom(screen, args); }, EndRequests::AtOnce,
                         TerminalKeyModes::Plain, WindowRows::TheTerminal);
}
