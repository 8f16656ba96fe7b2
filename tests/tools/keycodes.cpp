// Shows the PC codes of the keys read from the terminal, one key a line
// ("0 59" for F1, "97" for a), and appends the same lines to the file
// named as the argument, if any. Ends on "q".
#include <cstdio>
#include <string>

#include "common/terminal/terminal.h"

int main(int argc, char** argv) {
  std::FILE* log = argc > 1 ? std::fopen(argv[1], "w") : nullptr;
  if (argc > 1 && !log) {
    std::perror(argv[1]);
    return 2;
  }
  const int code = run_on_terminal([log](Screen& screen, KeySource& keys) {
    screen.clear_window();
    screen.write_line("keycodes: q ends");
    while (true) {
      const Key key = read_key(keys);
      if (key.ch == 'q') break;
      const std::string line = key.extended() ? "0 " + std::to_string(key.scan) : std::to_string(key.ch);
      screen.write_line(line);
      if (log) {
        std::fprintf(log, "%s\n", line.c_str());
        std::fflush(log);
      }
    }
  });
  if (log) std::fclose(log);
  return code;
}
