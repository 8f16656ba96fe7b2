// The typeset page as a picture, where there is no graphical display but
// the terminal shows pictures: the kitty graphics protocol, sixel (which
// the terminal names in its answer to the device attributes query) or
// iTerm2's inline images. poppler's pdftoppm renders the page at the
// window's size in pixels and chafa encodes it for the terminal (chafa
// speaks all three protocols and fits a picture to cells, so one program
// serves every terminal). PgDn and PgUp turn the pages, + and - zoom, the
// arrows pan, q goes back.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "pisar/session.h"

enum class PictureProtocol { None, Kitty, Sixel, Iterm };

// The protocol a terminal shows pictures by: kitty's by its TERM or its
// window variable, iTerm2's (and WezTerm's) by TERM_PROGRAM, sixel by a 4
// among the parameters of its device attributes answer ("\e[?64;4;22c").
// nullptr: the variable is not set.
PictureProtocol picture_protocol(const char* term, const char* term_program, const char* kitty_window,
                                 std::string_view device_attributes);

// What the view shows: the page, the zoom (1 fits the page in the window)
// and the place of the window's top-left corner in the zoomed page, in
// pixels.
struct PageView {
  int page = 1, pages = 1;
  double zoom = 1.0;
  int left = 0, top = 0;
  bool operator==(const PageView&) const = default;
};

// The view after a key (its bytes); false for q and Esc, which end it.
bool next_view(PageView& view, std::string_view key, int window_width, int window_height);

// pdftoppm's arguments for the view's page at `dpi`, cropped to the window
// (`width` x `height` pixels), written to PREFIX.png.
std::vector<std::string> render_arguments(const std::string& pdftoppm, const std::string& pdf, const PageView& view,
                                          int dpi, int width, int height, const std::string& prefix);
// chafa's arguments for the picture in `cols` x `rows` cells.
std::vector<std::string> encode_arguments(const std::string& chafa, const std::string& png, PictureProtocol protocol,
                                          int cols, int rows);

// The resolution that fits a page of `page_width` x `page_height` points
// into `width` x `height` pixels at the zoom.
int fitting_dpi(double page_width, double page_height, int width, int height, double zoom);

// Shows the PDF from `page` on as pictures until q; false (nothing shown)
// when the terminal shows no pictures or a program is missing.
bool show_pdf_pictures(Session& s, const std::string& pdf, int page);
