// The driver's file and path helpers.
#pragma once
#include <string>

bool write_file(const std::string& path, const std::string& bytes);
bool file_exists(const std::string& path);

std::string dir_part(const std::string& path);  // "." when there is none
std::string name_part(const std::string& path);
// A path that an outside program cannot take for an option.
std::string file_argument(const std::string& path);
// The name without its last extension.
std::string stem_of(const std::string& name);
