// The help file "latex.hlp": a text file in which the explanation of a menu
// item is the run of lines after a line that is exactly the item's text.
// It is read once, line by line, from the start.
#pragma once
#include <string>
#include <string_view>

#include "common/files/text_file.h"

constexpr size_t kHelpLineMax = 255;

class HelpFile {
 public:
  HelpFile() : reader_("help") {}

  // False when the file cannot be opened for reading (a directory included).
  bool open(const std::string& path);
  void close() { reader_.close(); }

  // Reads on until a line equals `heading`; false when the file ends first.
  bool find_entry(std::string_view heading);
  // The next line, at most 255 characters (the rest of a longer line is
  // skipped); an empty line past the end of the file. A read error throws
  // the run-time error.
  std::string next_line();

 private:
  TextReader reader_;
};
