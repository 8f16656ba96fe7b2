// The document a file belongs to, which is what typesetting it means: the
// file named by "% !TeX root = FILE" in its first 20 lines; for a file
// without \documentclass (a chapter), the one .tex file of its own
// directory or the one above that has \documentclass and includes it
// (\input, \include, \subfile), when there is exactly one; otherwise the
// file itself.
#pragma once
#include <string>
#include <string_view>

// `file` and the result are paths as the working directory sees them. A
// root is a .tex file that holds \documentclass: a "% !TeX root" that
// names anything else is not followed.
std::string root_document(const std::string& file);

// The file that a "% !TeX root" comment of `file` names when it is no
// root (not a .tex file with \documentclass); empty otherwise.
std::string refused_root(const std::string& file);

// Whether the file holds \documentclass (outside comments): a document
// of its own, not a chapter.
bool holds_document_class(const std::string& path);

// Whether a document name names a TeX file: longer than 4 characters and
// ending in ".tex" in any case.
bool is_tex_name(std::string_view name);
