// The editor's side of the action file (common/hand_over.h) in the
// current directory: what it hands the driver when it ends and carries to
// its next run.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "common/files/replacing_file.h"
#include "common/hand_over/hand_over.h"

struct Editor;

// Reads lines 4 and 5 into last_search and clip_text; both are empty when
// the file cannot be opened.
void read_action_file(Editor& ed);

// Line 3 of the action file: the last line from its first "&" to its end,
// or nothing when the line has no "&".
std::string action_tail(std::string_view last_line);

// The action file written out but not yet under its name: commit() puts it
// there, and dropping it leaves the old file as it was, so that the file
// says no more than what happened. Throws the RuntimeError on a failure.
std::unique_ptr<ReplacingFile> prepare_action_file(const Editor& ed);

// Writes the action file and puts it under its name.
void write_action_file(Editor& ed);
