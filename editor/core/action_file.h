// The action file "corob.tmz" in the current directory: what the editor
// hands the outer driver when it ends (the next-action code, the document,
// the tail of its last line) and what it carries to its next run (the last
// search text and the line clip).
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "common/replacing_file.h"

struct Editor;

inline constexpr const char* kActionFileName = "corob.tmz";

// Reads lines 4 and 5 into last_search and clip_text; both are empty when
// the file cannot be opened.
void read_action_file(Editor& ed);

// Line 3 of the action file: the last line from its first "&" to its end,
// or nothing when the line has no "&".
std::string action_tail(std::string_view last_line);

// Line 1: next_action and doc_origin, each right-aligned in 4 characters.
std::string action_codes_line(int next_action, int doc_origin);

// The action file written out but not yet under its name: commit() puts it
// there, and dropping it leaves the old file as it was, so that the file
// says no more than what happened. Throws the RuntimeError on a failure.
std::unique_ptr<ReplacingFile> prepare_action_file(const Editor& ed);
