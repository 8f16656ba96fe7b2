/*
 * Draws one PDF page at a time in the terminal and redraws it after each key. show_pdf_pictures
 * settles the protocol, the programs and the window size first, then loops: page size to
 * resolution, pdftoppm to a PNG, chafa to terminal codes, then a key for next_view. The PageView
 * carries the state from one round to the next, and intermediate results pass through files in one
 * scratch directory. A false result means nothing was drawn, and show_pdf then falls back to the
 * text.
 */
#include "pisar/picture_view.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/files/text_file.h"
#include "pisar/files.h"
#include "pisar/process.h"
#include "pisar/scratch_dir.h"

namespace {

constexpr double kZoomStep = 1.25, kMostZoom = 8.0;
constexpr int kCellWidth = 10, kCellHeight = 20;  // when the terminal tells no pixels
constexpr int kAnswerWaitMs = 300;
// kitty keeps its pictures until they are deleted.
constexpr char kDeleteKittyPictures[] = "\x1b_Ga=d\x1b\\";

// Splits at semicolons and drops fields that don't begin with a number. from_chars stops at the
// first other character, so "4;460;800t" gives 4, 460, 800.
std::vector<int> numbers(std::string_view text) {
  std::vector<int> out;
  while (!text.empty()) {
    const size_t end = std::min(text.find(';'), text.size());
    int v = 0;
    if (std::from_chars(text.data(), text.data() + end, v).ec == std::errc()) out.push_back(v);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return out;
}

const char* chafa_format(PictureProtocol protocol) {
  switch (protocol) {
    case PictureProtocol::Kitty: return "kitty";
    case PictureProtocol::Iterm: return "iterm";
    default: return "sixels";
  }
}

// What a program writes to its standard output, through a scratch file.
std::string output_of(Child c, const ScratchDir& scratch) {
  // Each run overwrites the same file, so the text is read back before the next program starts.
  c.output = scratch.file("out.txt");
  c.input = "/dev/null";
  c.errors = "/dev/null";
  if (run_child(c) != 0) return "";
  return read_whole_file(c.output).value_or("");
}

// "Pages:  3" and "Page    1 size: 595.276 x 841.89 pts" of pdfinfo.
int page_count(const std::string& info) {
  // 0 stands for an unknown count; show_pdf_pictures raises it to 1.
  const size_t at = info.find("Pages:");
  if (at == std::string::npos) return 0;
  return std::atoi(info.c_str() + at + 6);
}

bool page_size(const std::string& info, double& width, double& height) {
  // Without a size in the text, width and height keep the caller's values, which is how the A4
  // default survives.
  const size_t at = info.find(" size: ");
  if (at == std::string::npos) return false;
  return std::sscanf(info.c_str() + at + 7, "%lf x %lf", &width, &height) == 2 && width > 0 && height > 0;
}

struct Window {
  int cols = 80, rows = 24, width = 800, height = 480;  // the picture's cells and pixels
};

// The picture's part of the window: all rows but the last, which says the
// keys; the pixels from the terminal, or asked for, or guessed.
Window picture_window(Session& s) {
  Window w;
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 1) {
    w.cols = ws.ws_col;
    w.rows = ws.ws_row - 1;
  }
  // Whole pixels per cell: 1920 pixels over 192 columns give 10. A terminal that reports no pixels
  // gives 0, which leads to the question below.
  int cell_w = ws.ws_xpixel > 0 && ws.ws_col > 0 ? ws.ws_xpixel / ws.ws_col : 0;
  int cell_h = ws.ws_ypixel > 0 && ws.ws_row > 0 ? ws.ws_ypixel / ws.ws_row : 0;
  if (cell_w == 0 || cell_h == 0) {
    // "\e[4;HEIGHT;WIDTHt": the text area in pixels.
    const std::string answer = s.term.ask("\x1b[14t", 't', kAnswerWaitMs);
    // Dropping the two bytes of "\x1b[" lets the first field parse as the number 4. The height
    // comes before the width in this answer.
    const std::vector<int> n = numbers(answer.size() > 3 ? std::string_view(answer).substr(2) : "");
    if (n.size() == 3 && n[0] == 4 && ws.ws_col > 0 && ws.ws_row > 0) {
      cell_h = n[1] / ws.ws_row;
      cell_w = n[2] / ws.ws_col;
    }
  }
  // Both sizes are replaced together, so a measured width is never paired with a guessed height.
  if (cell_w <= 0 || cell_h <= 0) cell_w = kCellWidth, cell_h = kCellHeight;
  w.width = w.cols * cell_w;
  w.height = w.rows * cell_h;
  return w;
}

PictureProtocol terminal_protocol(Session& s) {
  const PictureProtocol by_name =
      picture_protocol(std::getenv("TERM"), std::getenv("TERM_PROGRAM"), std::getenv("KITTY_WINDOW_ID"), "");
  // The terminal is asked only when the environment doesn't settle it, which spares the others the
  // wait for an answer.
  if (by_name != PictureProtocol::None) return by_name;
  return picture_protocol(nullptr, nullptr, nullptr, s.term.ask("\x1b[c", 'c', kAnswerWaitMs));
}

}  // namespace

PictureProtocol picture_protocol(const char* term, const char* term_program, const char* kitty_window,
                                 std::string_view device_attributes) {
  if ((term != nullptr && std::strstr(term, "kitty") != nullptr) || (kitty_window != nullptr && *kitty_window))
    return PictureProtocol::Kitty;
  const auto program_is = [&](const char* name) {
    return term_program != nullptr && std::strcmp(term_program, name) == 0;
  };
  if (program_is("iTerm.app") || program_is("WezTerm")) return PictureProtocol::Iterm;
  const size_t start = device_attributes.find("\x1b[?");
  const size_t end = device_attributes.find('c', start == std::string_view::npos ? 0 : start);
  if (start == std::string_view::npos || end == std::string_view::npos) return PictureProtocol::None;
  // For "\x1b[?64;4;22c" the cut is "64;4;22", giving 64, 4, 22; the 4 after the first number
  // means sixel. In "\x1b[?4c" the 4 is the class and doesn't count.
  const std::vector<int> params = numbers(device_attributes.substr(start + 3, end - start - 3));
  // The first number is the terminal's class; the features follow.
  const bool sixel = params.size() > 1 && std::find(params.begin() + 1, params.end(), 4) != params.end();
  return sixel ? PictureProtocol::Sixel : PictureProtocol::None;
}

bool next_view(PageView& view, std::string_view key, int window_width, int window_height) {
  // An arrow moves by a quarter of the window, and by at least one pixel in a tiny one.
  const int step_x = std::max(1, window_width / 4), step_y = std::max(1, window_height / 4);
  if (key == "q" || key == "Q" || key == "\x1b") return false;
  if (key == "\x1b[6~" || key == " ") {
    // A new page keeps the zoom but starts at its top-left corner. On the last page the view stays
    // as it is.
    if (view.page < view.pages) view = {view.page + 1, view.pages, view.zoom, 0, 0};
  } else if (key == "\x1b[5~") {
    if (view.page > 1) view = {view.page - 1, view.pages, view.zoom, 0, 0};
  } else if (key == "+") {
    // Nine presses from 1 give about 7.45; the tenth would give 9.31 and is held at 8.
    view.zoom = std::min(kMostZoom, view.zoom * kZoomStep);
  } else if (key == "-") {
    view.zoom = std::max(1.0, view.zoom / kZoomStep);
    // At zoom 1 the whole page fits, so there is nothing to pan and the corner goes back to the
    // origin.
    if (view.zoom == 1.0) view.left = view.top = 0;
  } else if (key == "\x1b[A" || key == "\x1bOA") {
    view.top = std::max(0, view.top - step_y);
  } else if (key == "\x1b[B" || key == "\x1bOB") {
    // No upper bound here, since the page's pixel size isn't known; show_pdf_pictures limits `top`
    // and `left` before it renders.
    view.top += step_y;
  } else if (key == "\x1b[C" || key == "\x1bOC") {
    view.left += step_x;
  } else if (key == "\x1b[D" || key == "\x1bOD") {
    view.left = std::max(0, view.left - step_x);
  }
  return true;
}

int fitting_dpi(double page_width, double page_height, int width, int height, double zoom) {
  // The tighter side decides. An A4 page of 595 x 842 points in 800 x 460 pixels has ratios 1.34
  // and 0.546; 0.546 times 72 points per inch gives 39 dpi, and zoom 2 gives 79.
  const double scale = std::min(width / page_width, height / page_height) * zoom;
  return std::max(10, int(std::lround(scale * 72.0)));
}

std::vector<std::string> render_arguments(const std::string& pdftoppm, const std::string& pdf, const PageView& view,
                                          int dpi, int width, int height, const std::string& prefix) {
  // The same page is first and last, and -singlefile keeps the page number out of the file name,
  // so the caller can count on PREFIX.png. The crop is in pixels at `dpi`, the unit of `left` and
  // `top`.
  const std::string page = std::to_string(view.page);
  return {pdftoppm,
          "-f",
          page,
          "-l",
          page,
          "-r",
          std::to_string(dpi),
          "-x",
          std::to_string(view.left),
          "-y",
          std::to_string(view.top),
          "-W",
          std::to_string(width),
          "-H",
          std::to_string(height),
          "-png",
          "-singlefile",
          file_argument(pdf),
          prefix};
}

std::vector<std::string> encode_arguments(const std::string& chafa, const std::string& png, PictureProtocol protocol,
                                          int cols, int rows) {
  return {chafa,           "-f", chafa_format(protocol), "-s", std::to_string(cols) + "x" + std::to_string(rows),
          "--animate=off", png};
}

bool show_pdf_pictures(Session& s, const std::string& pdf, int page) {
  // The protocol comes first, so that a terminal without pictures doesn't lead to a search for
  // programs it couldn't use.
  const PictureProtocol protocol = terminal_protocol(s);
  if (protocol == PictureProtocol::None) return false;
  const std::string pdftoppm = require_program(s, "pdftoppm", "poppler-utils");
  const std::string pdfinfo = require_program(s, "pdfinfo", "poppler-utils");
  const std::string chafa = require_program(s, "chafa", "chafa");
  ScratchDir scratch;
  if (pdftoppm.empty() || pdfinfo.empty() || chafa.empty() || !scratch.ok()) return false;
  const int pages = page_count(output_of({.argv = {pdfinfo, file_argument(pdf)}}, scratch));
  PageView view{std::max(page, 1), std::max(1, pages)};
  // A place past the end opens the last page: page 12 of 7 becomes 7. Page 0, meaning no place,
  // has already become 1.
  view.page = std::min(view.page, view.pages);
  const Window w = picture_window(s);
  for (;;) {
    const std::string p = std::to_string(view.page);
    double page_w = 595, page_h = 842;  // A4 when pdfinfo says nothing
    // Asked anew for each page, as the pages of one PDF can differ in size.
    page_size(output_of({.argv = {pdfinfo, "-f", p, "-l", p, file_argument(pdf)}}, scratch), page_w, page_h);
    const int dpi = fitting_dpi(page_w, page_h, w.width, w.height, view.zoom);
    // The window's corner stays on the page.
    view.left = std::min(view.left, std::max(0, int(page_w * dpi / 72) - w.width));
    // The limit is stored in the view, so presses past the edge don't add up and the next arrow
    // back moves at once. At 79 dpi an A4 page is 923 pixels high; with a window of 460, `top` is
    // at most 463.
    view.top = std::min(view.top, std::max(0, int(page_h * dpi / 72) - w.height));
    const std::string prefix = scratch.file("page");
    run_child({.argv = render_arguments(pdftoppm, pdf, view, dpi, w.width, w.height, prefix),
               .input = "/dev/null",
               .output = "/dev/null",
               .errors = "/dev/null"});
    const std::string picture =
        output_of({.argv = encode_arguments(chafa, prefix + ".png", protocol, w.cols, w.rows)}, scratch);
    // True although no picture came: the user has been told, and false would make show_pdf go on
    // to the text.
    if (picture.empty()) {
      s.term.tell({"stranu " + p + " z " + printable(pdf) + " sa nepodarilo ukazat ako obrazok"});
      return true;
    }
    // Kitty's pictures go first, since erasing the text doesn't remove them; the attributes are
    // reset before the erase so that it doesn't fill the screen with a leftover colour.
    s.term.write(std::string(protocol == PictureProtocol::Kitty ? kDeleteKittyPictures : "") + "\x1b[0m\x1b[H\x1b[2J");
    s.term.write(picture);
    // This is the row that picture_window left out of the picture's height.
    s.term.line(w.rows + 1, "strana " + p + "/" + std::to_string(view.pages) +
                                "   PgDn PgUp strany, + - zvacsenie, sipky posun, q spat");
    // No key can come (the terminal went away): the view ends too.
    const std::string key = s.term.key_bytes();
    if (key.empty() || !next_view(view, key, w.width, w.height)) break;
  }
  if (protocol == PictureProtocol::Kitty) s.term.write(kDeleteKittyPictures);
  s.term.after_child(true);
  return true;
}
