// Start-up: the command line, the action file, the formula file, the name
// list, the line store, and the document load cycle.
#pragma once
#include <string>
#include <vector>

#include "common/key_source.h"
#include "common/screen.h"

struct Editor;

// The whole run of the editor on a screen and a key source, from start-up to
// the leaving key. args are the command-line arguments after the program's
// name. Returns the exit code (0); run-time errors are thrown. A refused
// document's message goes to `refusal` when it is given, on one line.
int run_editor(Screen& screen, KeySource& keys, const std::vector<std::string>& args,
               std::string* refusal = nullptr);

// The start-up sequence up to the first load: the command line, the action
// file, the formula file, the name list and cursor files, the line store
// and the key-help line. False when start-up stopped with its message.
bool start_editor(Editor& ed, const std::vector<std::string>& args);

// Argument 3 as a line number: 0 when it is absent or not a number.
int line_argument(const std::string& text);

// Fills the line store from doc_name (or the template) and positions the
// editor; false when the document was refused and the editor must end.
bool document_load_cycle(Editor& ed);

void write_action_file(Editor& ed);
void out_of_lines_warning(Editor& ed);
