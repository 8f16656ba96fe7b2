/*
 * Takes a pending source place from the key source and moves the cursor there. A place in the open
 * document is a plain jump; another TeX file goes through the save prompt, then its name and line
 * are left in the editor's state for the reload that switch_document requests.
 */
#include "editor/navigation/arriving_places.h"

#include <filesystem>

#include "common/files/text_file.h"
#include "common/terminal/key_source.h"
#include "common/tex/root_document.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/key_map.h"
#include "editor/core/runs.h"
#include "editor/navigation/file_dialogs.h"
#include "editor/navigation/jumps.h"

namespace fs = std::filesystem;

namespace {

// The file as the editor names its documents: relative to the working
// directory (the session's) when it lies below it.
std::string as_document_name(const std::string& absolute) {
  std::error_code ec;
  const fs::path relative = fs::path(absolute).lexically_relative(fs::current_path(ec));
  // With /w as working directory, /w/ch/a.tex becomes ch/a.tex, while /x/a.tex would give
  // ../x/a.tex and so stays absolute.
  if (ec || relative.empty() || *relative.begin() == "..") return absolute;
  return relative.string();
}

}  // namespace

void go_to_arriving_place(Editor& ed) {
  const std::optional<SourcePlace> place = ed.keys.take_place();
  if (!place) return;
  // Only into the document's own TeX files.
  if (!is_tex_name(place->file) || !is_regular_file(place->file))
    return show_on_status_row(ed, "nie je subor .tex: " + name_for_screen(place->file));
  if (same_file(place->file, ed.doc.name)) {
    // A line past the end lands on the last one: 500 in a file of 120 lines gives 120.
    const int line = std::min(place->line, file_line_count(ed));
    return show_found_place(ed, first_row_of(ed, line), 1);
  }
  bool dropped;
  // Must come before the name changes, since the prompt concerns the document still loaded; a
  // failed save leaves the editor there.
  if (!prepare_switch(ed, dropped)) return;
  ed.doc.name = as_document_name(place->file);
  ed.session.line_arg = place->line;
  switch_document(ed);
}

void bind_arriving_place_key(KeyMap& m) {
  m.bind_extended(scan::kPlace, go_to_arriving_place, "a place sent to the session");
}
