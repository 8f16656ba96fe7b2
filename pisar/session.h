// What every step of the loop works with: the suite, the formula file, the
// terminal, and the helpers the steps share.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "pisar/driver_terminal.h"
#include "pisar/suite_paths.h"

struct Session {
  SuitePaths suite;
  std::string formula_file;  // absolute
  DriverTerminal& term;
  std::string cursor_file;  // where the editor leaves its cursor's place (common/cursor_place.h)
};

// A private directory for a step's files, removed at the end unless kept.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void keep() { kept_ = true; }

 private:
  std::string path_;
  bool kept_ = false;
};

// Tells the user that something is missing ("program pdflatex") and which
// Debian package brings it.
void tell_missing(Session& s, const std::string& what, const std::string& package);
// The program on PATH, or empty after tell_missing.
std::string require_program(Session& s, const std::string& name, const std::string& package);

// Whole files as bytes; nothing when the file cannot be read.
std::optional<std::string> read_file(const std::string& path);
bool write_file(const std::string& path, const std::string& bytes);
bool file_exists(const std::string& path);

// "dir/name" without a leading "./"; "name" when dir is ".".
std::string in_dir(const std::string& dir, const std::string& name);
std::string dir_part(const std::string& path);   // "." when there is none
std::string name_part(const std::string& path);
// A path that an outside program cannot take for an option.
std::string file_argument(const std::string& path);
// The name without its last extension.
std::string stem_of(const std::string& name);
