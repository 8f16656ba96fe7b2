// What a document's references point at: the labels of its .tex files
// (and of its .aux, which knows the labels of the last run), and the
// entries of the .bib files its root names, with their authors and titles.
// Read from the files as they are on the disk; pure readers for the text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct LabelPlace {
  std::string name;
  std::string file;  // the .tex file, as the working directory sees it; empty: only the .aux knows it
  int line = 0;
};

struct BibEntry {
  std::string key, author, title;
  std::string file;  // the .bib file, as the working directory sees it
  int line = 0;      // of the "@type{key," line
};

// The \label{NAME} of a text, each with its line (comments left out).
std::vector<LabelPlace> labels_in(std::string_view text);
// The labels an .aux records: \newlabel{NAME}{...}.
std::vector<std::string> aux_labels(std::string_view aux);
// The entries of a .bib text: "@type{key," with its author and title
// fields (braces and quotes taken away, blanks made single). @comment,
// @string and @preamble are no entries.
std::vector<BibEntry> bib_entries(std::string_view bib);

// The files of the document whose root is `root`: the root and the .tex
// files it includes (\input, \include, \subfile), and what they include,
// each once; and the .bib files of \bibliography and \addbibresource.
// Paths as the working directory sees them; only files that are there.
struct DocumentFiles {
  std::vector<std::string> tex;
  std::vector<std::string> bib;
};
DocumentFiles document_files(const std::string& root);
