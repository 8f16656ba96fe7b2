// The arguments of \ref and \cite: which labels and citation keys the
// document has (its own in memory, the other files' from the disk), what
// is typed so far in such an argument, and the key under the cursor.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/tex/tex_references.h"

struct Editor;

enum class ReferenceKind { None, Label, Citation };

// Whether `before`, the text up to the cursor, ends inside the braces of a
// reference (\ref, \eqref, \pageref, \cref, \autoref, ...) or a citation
// (the \cite family), and the part of the key typed there so far: after
// the brace, or after the last comma of a list.
struct ReferenceArgument {
  ReferenceKind kind = ReferenceKind::None;
  std::string prefix;
};
ReferenceArgument reference_argument(std::string_view before);

// The key of the reference or citation at column `col` of `row`: the one
// of its list under the cursor, the first when the cursor stands on the
// command's name.
struct ReferenceAt {
  ReferenceKind kind = ReferenceKind::None;
  std::string key;
};
std::optional<ReferenceAt> reference_at(std::string_view row, int col);

// The document's labels: those of the text in memory (rows of the line
// table, `file` empty), then those of its other files and of the .aux.
std::vector<LabelPlace> document_labels(Editor& ed);
// The entries of the .bib files the document's root names.
const std::vector<BibEntry>& document_entries(Editor& ed);

// The popup's text of an entry: its key, its first author's surname and
// its title, in the code page (as the keys and labels of the index are).
std::string entry_hint(const BibEntry& e);
