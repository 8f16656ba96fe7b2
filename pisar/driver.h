// The loop around the editor: start it, read its action file, perform the
// step its next-action code asks for, start it again.
#pragma once
#include <string>
#include <vector>

// The whole run of `pisar` with the command-line arguments after its
// name. Returns the exit code.
int run_driver(const std::vector<std::string>& args);
