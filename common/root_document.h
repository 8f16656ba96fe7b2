// The document a file belongs to, which is what typesetting it means: the
// file named by "% !TeX root = FILE" in its first 20 lines; for a file
// without \documentclass (a chapter), the one .tex file of its own
// directory or the one above that has \documentclass and includes it
// (\input, \include, \subfile), when there is exactly one; otherwise the
// file itself.
#pragma once
#include <string>

// `file` and the result are paths as the working directory sees them.
std::string root_document(const std::string& file);
