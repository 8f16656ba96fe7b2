#include "help_file.h"

#include <sys/stat.h>

bool HelpFile::open(const std::string& path) {
  // A directory opens for reading here but its reads fail; it is not a help
  // file, so it counts as not found.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
  return reader_.open(path);
}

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
