// The line-folding tool: folds the long lines of a file in place so that
// the editor can load it, keeping the unchanged file.
#pragma once
#include <string>
#include <vector>

#include "common/terminal/screen.h"

// Both live in the current directory.
inline constexpr const char* kWorkFile = "rrrzalom.tmz";
inline constexpr const char* kKeptFile = "origgggg.tmz";

// Runs the tool on `args`, the command-line arguments after the program
// name (the first one names the file). Reports on rows 2-25 of the screen.
// A file that cannot be opened is reported there; every other file error
// throws RuntimeError. The unchanged text is never lost: it stays under
// its own name or is kept as kKeptFile, or, when an earlier original is
// kept there, under the first free name of origgggg.1.tmz, origgggg.2.tmz,
// ... (free_kept_name), which the last row names.
void run_zalom(Screen& screen, const std::vector<std::string>& args);
std::string free_kept_name();
