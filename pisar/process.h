// Starting the outside programs: always an argument vector handed to the
// program itself, never a command line for a shell, so that no name or
// text can turn into a command.
#pragma once
#include <csignal>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One program to start. argv[0] is the program as found by find_program.
struct Child {
  std::vector<std::string> argv;
  std::string dir;                                         // working directory; empty: ours
  std::vector<std::pair<std::string, std::string>> env;    // set in the child only
  std::string input;   // file for standard input; empty: ours
  std::string output;  // file for standard output; empty: ours
  std::string errors;  // file for standard error; empty: ours
};

// The full path of an executable `name` on the search path `path` (a
// colon-separated list, as in PATH); a name with a "/" is taken as it is.
// Empty when there is none.
std::string find_program(std::string_view name, std::string_view path);
// The same on the process's own PATH.
std::string find_program(std::string_view name);

// Runs the child and waits for it. The exit code; 128 + the signal when a
// signal ended it; -1 when it could not be started at all.
int run_child(const Child& child);

// The child that run_child waits for, 0 when none: a signal that ends the
// driver ends it too, so that no editor is left on a terminal that the
// shell takes back.
extern volatile sig_atomic_t running_child;

// Starts the child in a session of its own and does not wait for it (a
// graphical viewer that stays open while the loop goes on).
bool start_detached(const Child& child);
