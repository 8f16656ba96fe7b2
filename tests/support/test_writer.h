// Test files written through the shipped writer: a TextWriter on a new
// (or truncated) file, which the programs themselves never make so.
#pragma once
#include <string>

#include "common/files/text_file.h"

// A failure throws the run-time error the writer would report.
void create_file(TextWriter& writer, const std::string& path);
