// A line table holding the given lines as lines 1 to n, for the rules that
// read a document's lines without an editor.
#pragma once
#include <string>
#include <vector>

#include "editor/core/line_store.h"

inline LineTable document_lines(const std::vector<std::string>& lines) {
  LineTable table;
  table.allocate(int(lines.size()) + 1);
  for (size_t i = 0; i < lines.size(); ++i) table[int(i) + 1] = lines[i];
  return table;
}
