// The options every program of the suite knows: --help (the usage on
// standard output) and --version (the program's name and the suite's
// version), each alone; any other argument that starts with "--" is an
// option the program does not know (the usage on standard error, exit 2).
// Arguments with one "-" are the program's own, and so is everything after
// "--": a file's name may start with one.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The version of the suite, from the build.
std::string_view suite_version();

// The exit code when the arguments were one of those options (after
// writing what it asks for), nothing when the program goes on.
std::optional<int> standard_options(const std::vector<std::string>& args, std::string_view program,
                                    std::string_view usage);
