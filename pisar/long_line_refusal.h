// Whether the editor refused the document for a long line, found out by the
// driver from the document when the editor ended without an action.
#pragma once
#include <string_view>

// Whether the editor ended because it refused the document for a line of
// 80 characters or more: such a document was not saved, so it has no
// position line, and it holds such a line (counted in characters when the
// file is UTF-8).
bool refused_for_long_line(std::string_view document);
