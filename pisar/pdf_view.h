// Showing a typeset PDF: a graphical viewer when there is a display, else
// the PDF's text in the terminal pager (q goes back).
#pragma once
#include <string>

#include "pisar/session.h"
#include "pisar/viewer.h"

// `second`: the second viewer (Shift+F6). The PDF opens at `place` as far
// as the viewer can be told it. True when the user was asked something or
// paged through the text (so the loop waited for the user).
bool show_pdf(Session& s, const std::string& pdf, bool second, const PdfPlace& place = {});
