#include <string>
#include <vector>

#include "common/terminal.h"
#include "editor/core/startup.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // A termination request (the terminal closed, SIGTERM) ends the wait for
  // the next key, so that unsaved text is saved before the editor ends.
  return run_on_terminal([&](Screen& s, KeySource& k) { run_editor(s, k, args); }, EndRequests::AtNextKey);
}
