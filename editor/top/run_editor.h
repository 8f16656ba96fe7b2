// The editor's whole run.
#pragma once
#include <string>
#include <vector>

#include "common/terminal/key_source.h"
#include "common/terminal/screen.h"

// The whole run of the editor on a screen and a key source, from start-up to
// the leaving key. args are the command-line arguments after the program's
// name. Returns the exit code (0); run-time errors are thrown. A refused
// document's message goes to `refusal` when it is given, on one line.
int run_editor(Screen& screen, KeySource& keys, const std::vector<std::string>& args, std::string* refusal = nullptr);
