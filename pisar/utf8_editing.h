// Editing a file in the code page with a program of today (the spell
// checker, the user's other editor) through a UTF-8 copy that is converted
// back afterwards.
#pragma once
#include <string>
#include <vector>

#include "pisar/session.h"

// Runs `command` (the program's full path first) with the copy's path
// added, then converts the copy back into `path` when it changed. When a
// character typed there has no place in the code page, `path` stays as it
// was, the copy is kept and the user is told where. `hide_position_line`:
// the copy leaves out the document's position line, which comes back as
// it was.
void edit_through_utf8_copy(Session& s, const std::string& path, std::vector<std::string> command,
                            bool hide_position_line);

// The spell check of the document: hunspell in its TeX mode with the
// dictionary for the code (21: Slovak; 22: Czech, else English).
void spell_check(Session& s, const std::string& path, int code);

// The user's other editor on `path`.
void edit_with_other_editor(Session& s, const std::string& path);

// The dictionaries of hunspell for next-action code 21 or 22, best first.
struct Dictionary {
  std::string name;
  std::string package;
};
std::vector<Dictionary> dictionary_candidates(int code);
