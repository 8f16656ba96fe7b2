/*
 * Answers the options common to the programs, going through the arguments in order: the first one
 * that matches decides, so "--foo --help" returns 2 and never reaches the help.
 */
#include "program_options.h"

#include <cstdio>

#ifndef SUITE_VERSION
#define SUITE_VERSION "0"
#endif

std::string_view suite_version() { return SUITE_VERSION; }

std::optional<int> standard_options(const std::vector<std::string>& args, std::string_view program,
                                    std::string_view usage) {
  for (const std::string& a : args) {
    if (a == "--") break;  // what follows are names
    if (a == "--help") {
      std::fwrite(usage.data(), 1, usage.size(), stdout);
      return 0;
    }
    if (a == "--version") {
      // A string_view need not end in a zero byte, so its length is passed as the precision.
      std::printf("%.*s %.*s\n", int(program.size()), program.data(), int(suite_version().size()),
                  suite_version().data());
      return 0;
    }
    if (a.starts_with("--")) {
      std::fprintf(stderr, "%.*s: neznama volba %s\n", int(program.size()), program.data(), a.c_str());
      std::fwrite(usage.data(), 1, usage.size(), stderr);
      return 2;
    }
  }
  return std::nullopt;
}
