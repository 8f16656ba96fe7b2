// Where a key puts in itself alone: the typing aids that rewrite what is
// typed (a punctuation key's blank, ties, the digit row, the doubled
// capital) would break what TeX or a program reads there as it stands.
#pragma once
#include <string_view>

struct Editor;

// Whether the text that ends at the cursor, `before`, leaves the cursor
// in a comment (after a "%" no backslash escapes), inside \verb|...|, or
// inside the braces of a command whose argument is a name: a label, a
// reference, a citation key, a file, a package, a class, a URL (\href's
// first argument only). Options in brackets are text.
bool literal_place(std::string_view before);

// The same at the editor's cursor: the text before it on its row and, in
// a run, on the run's rows before.
bool at_literal_place(const Editor& ed);
