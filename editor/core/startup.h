// Start-up: the command line, the action file, the formula file, the name
// list and the line store, before the first load.
#pragma once
#include <string>
#include <vector>

struct Editor;

// The start-up sequence up to the first load: the command line, the action
// file, the formula file, the name list and cursor files, the line store
// and the key-help line. False when start-up stopped with its message.
bool start_editor(Editor& ed, const std::vector<std::string>& args);
