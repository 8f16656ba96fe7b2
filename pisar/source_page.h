// The page of a typeset PDF that shows a line of one of its sources, as
// the SyncTeX data the run wrote tells it; the synctex program reads it.
#pragma once
#include <string>
#include <string_view>

// The first page that `synctex view` names in its output ("Page:N"
// lines); 0 when it names none.
int page_in_synctex_output(std::string_view output);

// The page for line `line` of `tex_file` (a path the working directory
// sees) in `pdf`; SyncTeX itself takes a line that makes no box of its own
// (an empty line, a command alone) to the nearest one that does. 0 when
// it cannot tell (no data, no synctex program, a file outside the run).
int pdf_page_of_line(const std::string& pdf, const std::string& tex_file, int line);

struct PdfPlace;

// Where the PDF of `doc` (the document or a chapter of it) opens: at the
// page of the line the editor's cursor stood on when it ended, as
// `cursor_file` tells (see common/cursor_place.h), else as the document's
// position line records it.
PdfPlace cursor_pdf_place(const std::string& doc, const std::string& pdf, const std::string& cursor_file);
