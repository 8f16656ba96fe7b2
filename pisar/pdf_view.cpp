#include "pisar/pdf_view.h"

#include <cstdlib>

#include "pisar/process.h"
#include "pisar/user_programs.h"
#include "pisar/viewer.h"

namespace {

bool installed(const std::string& program) { return !find_program(program).empty(); }

bool show_text(Session& s, const Viewer& v, const std::string& pdf) {
  ScratchDir scratch;
  if (!scratch.ok()) {
    s.term.tell({"nemozem vytvorit pracovny adresar"});
    return true;
  }
  const std::string raw = scratch.file("text.txt");
  Child convert{{find_program(v.program)}, "", {}, "/dev/null", "/dev/null", ""};
  convert.argv.insert(convert.argv.end(), v.options.begin(), v.options.end());
  convert.argv.push_back(file_argument(pdf));
  convert.argv.push_back(raw);
  const int rc = run_child(convert);
  const auto text = read_file(raw);
  if (rc != 0 || !text) {
    s.term.tell({"z " + printable(pdf) + " sa nedal vytiahnut text"});
    return true;
  }
  const std::string pages = scratch.file(name_part(pdf) + ".txt");
  write_file(pages, text_pages(*text));
  for (std::vector<std::string> pager : pager_commands(std::getenv("PAGER"))) {
    const std::string program = find_program(pager[0]);
    if (program.empty()) continue;
    pager[0] = program;
    pager.push_back(pages);
    run_child({pager, "", {}, "", "", ""});
    s.term.after_child(true);
    return true;
  }
  tell_missing(s, "program less", "less");
  return true;
}

}  // namespace

bool show_pdf(Session& s, const std::string& pdf, bool second) {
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
  if (!viewer->graphical) return show_text(s, *viewer, pdf);
  Child c{{find_program(viewer->program)}, "", {}, "/dev/null", "/dev/null", ""};
  c.argv.insert(c.argv.end(), viewer->options.begin(), viewer->options.end());
  c.argv.push_back(file_argument(pdf));
  if (!start_detached(c)) s.term.tell({"nemozem spustit " + viewer->program});
  return false;
}
