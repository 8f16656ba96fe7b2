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
// Built with designated initialisers; a field left out is ours.
struct Child {
  std::vector<std::string> argv = {};
  std::string dir = {};                                       // working directory; empty: ours
  std::vector<std::pair<std::string, std::string>> env = {};  // set in the child only
  std::string input = {};                                     // file for standard input; empty: ours
  std::string output = {};                                    // file for standard output; empty: ours
  std::string errors = {};                                    // file for standard error; empty: ours
  int time_limit_ms = 0;  // ended (with all it started) when it runs longer; 0: none
  int keep_fd = -1;       // a descriptor of ours that the child gets too; -1: none
};

// The full path of an executable `name` on the search path `path` (a
// colon-separated list, as in PATH); a name with a "/" is taken as it is.
// Empty when there is none.
std::string find_program(std::string_view name, std::string_view path);
// The same on the process's own PATH.
std::string find_program(std::string_view name);

// Runs the child in a process group of its own, which has the terminal
// while it runs (Ctrl+C reaches the child and all it started, not the
// driver), and waits for it; a child that stops is let go on, since the
// driver has no jobs to go back to. The exit code; 128 + the signal when a
// signal ended it (128 + SIGKILL after its time limit); -1 when it could
// not be started at all. Throws
// DriverEnd when the driver was asked to end, before the start or once
// the child has ended.
int run_child(const Child& child);

// The driver's end, asked for by SIGTERM or SIGHUP (the terminal closed):
// the signal is passed on to the running child's process group at once
// (the editor then saves its text, TeX and what latexmk started end too),
// the driver waits for the child, ends what is left of its group, and
// ends at the next place that checks, unwinding to run_driver.
struct DriverEnd {
  int signal;
};
// Installs the handlers of SIGTERM and SIGHUP.
void end_on_termination_signals();
// Throws DriverEnd when an end was asked for.
void end_if_asked();
// The signal that asked for the end; 0 when none came.
int end_signal();

// Starts the child in a session of its own and does not wait for it (a
// graphical viewer that stays open while the loop goes on).
bool start_detached(const Child& child);
