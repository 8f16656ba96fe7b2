/*
 * Answers the standard options first; only without one of them does it run the folding on the
 * terminal, passing on the arguments.
 */
#include <string>
#include <vector>

#include <optional>

#include "common/base/program_options.h"
#include "common/terminal/terminal.h"
#include "zalom.h"

namespace {

constexpr const char* kUsage =
    "pouzitie: zalom SUBOR...\n"
    "  zalomi riadky dlhsie nez 79 znakov, aby ich editor nacital; povodny subor\n"
    "  ostane v origgggg.tmz (alebo origgggg.N.tmz) v aktualnom adresari\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // A result here is the exit code, returned before run_on_terminal is entered.
  if (const std::optional<int> code = standard_options(args, "zalom", kUsage)) return *code;
  return run_on_terminal([&](Screen& screen, KeySource&) { run_zalom(screen, args); }, EndRequests::AtOnce,
                         TerminalKeyModes::Plain, WindowRows::TheTerminal);
}
