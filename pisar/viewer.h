// Choosing how a typeset PDF is shown: with a graphical display a viewer
// of the desktop, without one (ssh, a console, a terminal multiplexer on a
// server) the PDF's text laid out in the terminal pager.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Viewer {
  std::string program;
  std::vector<std::string> options;  // before the file name
  std::string package;               // the Debian package that brings it
  bool graphical = false;            // started on its own; else the text goes to the pager
};

// A graphical display is there when DISPLAY or WAYLAND_DISPLAY is set.
bool has_graphical_display(const char* display, const char* wayland_display);

// The viewers to try, best first. The second viewer (Shift+F6) is a PDF
// viewer other than the desktop's default, or the text in reading order
// instead of the page layout.
std::vector<Viewer> viewer_candidates(bool graphical, bool second);

// The first candidate that is installed; nothing when none is.
std::optional<Viewer> choose_viewer(const std::vector<Viewer>& candidates,
                                    const std::function<bool(const std::string&)>& installed);

// Where to open a PDF: the page of the cursor's line, and that line and
// its source file (absolute) for a viewer that finds the page itself
// (SyncTeX's forward search). 0: not known, the PDF opens at its start.
struct PdfPlace {
  int page = 0;
  std::string tex_file;
  int line = 0;
};

// What follows a graphical viewer's program on its command line: its
// options and the PDF, opened at the place as far as the viewer can be
// told it (zathura and okular by the source line, evince, mupdf and
// qpdfview by the page, the desktop's default not at all).
// `pisar`: the driver's program, which zathura is given as its command of
// inverse search (empty: none).
std::vector<std::string> viewer_arguments(const Viewer& v, const std::string& pdf, const PdfPlace& place,
                                          const std::string& pisar = "");

// The command line of inverse search for a viewer that takes one (its
// words split as a shell would, no shell run): the driver with
// "--goto %{input}:%{line}".
std::string inverse_search_command(const std::string& pisar);

// The viewer of the suite's list that a desktop entry (the default
// application for PDFs, "org.gnome.Evince.desktop") starts; nothing for
// another program.
std::optional<Viewer> viewer_of_desktop_entry(std::string_view entry);

// The line of the text view's pages (text_pages) where page `page` begins.
int page_start_line(std::string_view pages, int page);

// What the text viewer puts in the pager: the pages of the PDF's text
// (form feeds between them) with a line that numbers each page after the
// first, "í" as one letter, a word that TeX hyphenated at a line's end
// whole again, and a line wider than `width` characters broken at blanks,
// so that the pager never breaks a word.
std::string text_pages(std::string_view text, size_t width = 80);
