// What every step of the loop works with: the suite, the formula file, the
// terminal; and telling the user what is missing.
#pragma once
#include <string>

#include "pisar/driver_terminal.h"
#include "pisar/suite_paths.h"

struct Session {
  SuitePaths suite;
  std::string formula_file;  // absolute
  DriverTerminal& term;
  std::string cursor_file;  // where the editor leaves its cursor's place (common/cursor_place.h)
  int places_fd = -1;       // the session's socket of places sent to it (common/source_places.h)
};

// Tells the user that something is missing ("program pdflatex") and which
// Debian package brings it.
void tell_missing(Session& s, const std::string& what, const std::string& package);
// The program on PATH, or empty after tell_missing.
std::string require_program(Session& s, const std::string& name, const std::string& package);
