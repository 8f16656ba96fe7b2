// Typesetting a document or the exported block with pdflatex: non-stop,
// errors as file:line messages, the suite's TeX directory on the search
// path so that the code page's input encoding is found.
#pragma once
#include <string>

#include "pisar/session.h"

struct TypesetResult {
  bool started = false;  // false: nothing ran (a missing program, told already)
  bool ok = false;
  int error_line = 0;  // line of the first error in the typeset file, 0 if none
  std::string log;     // the log, as seen from the working directory
  std::string pdf;
  std::string job_file;  // the typeset file as the typesetter saw it: "name.tex" in its directory
};

// Typesets `file` (relative to the working directory) in its own
// directory. `full`: the whole build (bibliography, index, glossaries,
// reruns) with latexmk where it is installed, else the engine twice, with
// the glossaries and the index made between. TeX finds the files of
// `search_dir` too (the root's directory, for a chapter's block). The
// engine comes from the preamble (pisar/tex_engine.h); shell escape only
// after the user allowed it for the document `owner` (empty: `file`),
// asked once when the document or TeX asks for it (pisar/shell_escape.h).
TypesetResult typeset(Session& s, const std::string& file, bool full, const std::string& search_dir = "",
                      const std::string& owner = "");

// The TeX search path with the suite's TeX directory in front.
std::string tex_inputs(const std::string& data_dir, const char* current);
