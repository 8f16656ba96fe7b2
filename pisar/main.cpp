// pisar [-f FORMULA_FILE] [DOCUMENT]: the editor and the steps around it
// (typesetting, viewing, spell checking, help) in one loop.
#include <csignal>
#include <string>
#include <vector>

#include "pisar/driver.h"
#include "pisar/process.h"

// A driver asked to end by a signal ends by that signal once it has
// cleaned up, as the signal would have ended it.
int main(int argc, char** argv) {
  const int rc = run_driver(std::vector<std::string>(argv + 1, argv + argc));
  if (const int sig = end_signal(); sig != 0) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
  }
  return rc;
}
