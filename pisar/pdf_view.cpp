#include "pisar/pdf_view.h"

#include <cstdlib>

#include "common/files/text_file.h"
#include "pisar/files.h"
#include "pisar/picture_view.h"
#include "pisar/process.h"
#include "pisar/scratch_dir.h"
#include "pisar/suite_paths.h"
#include "pisar/user_programs.h"
#include "pisar/viewer.h"

namespace {

bool installed(const std::string& program) { return !find_program(program).empty(); }

// The PDF's text in the pager, from the page of the place on.
bool show_text(Session& s, const Viewer& v, const std::string& pdf, int page) {
  ScratchDir scratch;
  if (!scratch.ok()) {
    s.term.tell({"nemozem vytvorit pracovny adresar"});
    return true;
  }
  const std::string raw = scratch.file("text.txt");
  Child convert{.argv = {find_program(v.program)}, .input = "/dev/null", .output = "/dev/null"};
  convert.argv.insert(convert.argv.end(), v.options.begin(), v.options.end());
  convert.argv.push_back(file_argument(pdf));
  convert.argv.push_back(raw);
  const int rc = run_child(convert);
  const auto text = read_whole_file(raw);
  if (rc != 0 || !text) {
    s.term.tell({"z " + printable(pdf) + " sa nedal vytiahnut text"});
    return true;
  }
  const std::string pages = scratch.file(name_part(pdf) + ".txt");
  const std::string laid_out = text_pages(*text);
  write_file(pages, laid_out);
  for (std::vector<std::string> pager : pager_commands(std::getenv("PAGER"))) {
    const std::string program = find_program(pager[0]);
    if (program.empty()) continue;
    pager[0] = program;
    // less and more open at a line given as "+LINE".
    if (const int line = page_start_line(laid_out, page); line > 1) pager.push_back("+" + std::to_string(line));
    pager.push_back(pages);
    run_child({.argv = pager});
    s.term.after_child(true);
    return true;
  }
  tell_missing(s, "program less", "less");
  return true;
}

// The viewer that the desktop's default starts for PDFs, when it is one the
// suite can open at a page; else the default itself.
Viewer desktop_viewer(const Viewer& fallback) {
  const std::string xdg_mime = find_program("xdg-mime");
  if (xdg_mime.empty()) return fallback;
  ScratchDir scratch;
  if (!scratch.ok()) return fallback;
  const std::string out = scratch.file("default.txt");
  if (run_child({.argv = {xdg_mime, "query", "default", "application/pdf"},
                 .input = "/dev/null",
                 .output = out,
                 .errors = "/dev/null"}) != 0)
    return fallback;
  const std::optional<Viewer> known = viewer_of_desktop_entry(read_whole_file(out).value_or(""));
  return known && installed(known->program) ? *known : fallback;
}

}  // namespace

bool show_pdf(Session& s, const std::string& pdf, bool second, const PdfPlace& place) {
  if (!file_exists(pdf)) {
    s.term.tell({"subor " + printable(pdf) + " nie je: najprv ho treba prelozit (F5, F6)"});
    return true;
  }
  const std::vector<Viewer> candidates =
      viewer_candidates(has_graphical_display(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")), second);
  const std::optional<Viewer> viewer = choose_viewer(candidates, installed);
  if (!viewer) {
    tell_missing(s, "program " + candidates.front().program, candidates.front().package);
    return true;
  }
  // Without a display the page is a picture where the terminal shows
  // pictures, else its text; the second viewer is the text in reading
  // order.
  if (!viewer->graphical)
    return (!second && show_pdf_pictures(s, pdf, place.page)) || show_text(s, *viewer, pdf, place.page);
  const Viewer chosen = viewer->program == "xdg-open" && place.page > 0 ? desktop_viewer(*viewer) : *viewer;
  Child c{.argv = {find_program(chosen.program)}, .input = "/dev/null", .output = "/dev/null"};
  const std::vector<std::string> args = viewer_arguments(chosen, file_argument(pdf), place, program_dir() + "/pisar");
  c.argv.insert(c.argv.end(), args.begin(), args.end());
  if (!start_detached(c)) s.term.tell({"nemozem spustit " + chosen.program});
  return false;
}
