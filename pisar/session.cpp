/*
 * Looks a program up on PATH and, when it is absent, names its package to the user; the caller
 * still gets the empty path.
 */
#include "pisar/session.h"

#include "pisar/process.h"

void tell_missing(Session& s, const std::string& what, const std::string& package) {
  s.term.tell({"chyba " + what + ", nainstaluj balik " + package, "  (apt-get install " + package + ")"});
}

std::string require_program(Session& s, const std::string& name, const std::string& package) {
  std::string path = find_program(name);
  if (path.empty()) tell_missing(s, "program " + name, package);
  return path;
}
