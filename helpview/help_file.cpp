/*
 * Reads forward through one reader: find_entry stops just past the heading, so next_line carries
 * on with its explanation.
 */
#include "help_file.h"

bool HelpFile::open(const std::string& path) { return reader_.open(path); }

bool HelpFile::find_entry(std::string_view heading) {
  std::string line;
  while (reader_.read_line(line, kHelpLineMax))
    if (line == heading) return true;
  return false;
}

std::string HelpFile::next_line() {
  std::string line;
  reader_.read_line(line, kHelpLineMax);
  return line;
}
