#include "editor/navigation/reference_jumps.h"

#include <filesystem>
#include <string>

#include "common/encodings/text_encoding.h"
#include "common/files/text_file.h"
#include "common/terminal/key_source.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/key_map.h"
#include "editor/core/runs.h"
#include "editor/navigation/file_dialogs.h"
#include "editor/navigation/jumps.h"
#include "editor/tex/references.h"

namespace {

// The most places kept for the way back.
constexpr size_t kMostPlaces = 50;

// Where the cursor is now, for the way back.
JumpedFrom here(const Editor& ed) {
  const int col = cursor_column(ed);
  return {ed.doc.name, file_line_of(ed, ed.view.cur_line), ed.view.cur_line, col};
}

void remember_here(Editor& ed) {
  if (ed.reference_jumps.from.size() >= kMostPlaces) ed.reference_jumps.from.erase(ed.reference_jumps.from.begin());
  ed.reference_jumps.from.push_back(here(ed));
}

// Goes to line `file_line` of `file`: in the document shown, at once; in
// another file of the document, after the save prompt, as TeX's errors
// do. False when the switch was called off.
bool go_to_file_line(Editor& ed, const std::string& file, int file_line, int row_line, int col) {
  if (same_file(file, ed.doc.name)) {
    show_found_place(ed, row_line > 0 ? row_line : first_row_of(ed, file_line), col);
    return true;
  }
  bool dropped;
  if (!prepare_switch(ed, dropped)) return false;
  ed.doc.name = file;
  ed.session.line_arg = file_line;
  switch_document(ed);
  return true;
}

// The \label of `key`: in the text in memory (a row), else in another file
// of the document (a line of that file).
bool jump_to_label(Editor& ed, const std::string& key) {
  for (const LabelPlace& l : document_labels(ed)) {
    if (l.name != key) continue;
    if (l.file.empty() && l.line == 0) continue;  // known from the .aux alone
    remember_here(ed);
    const bool in_memory = l.file.empty();
    if (go_to_file_line(ed, in_memory ? ed.doc.name : l.file, l.line, in_memory ? l.line : 0, 1)) return true;
    ed.reference_jumps.from.pop_back();
    return true;
  }
  return false;
}

bool jump_to_entry(Editor& ed, const std::string& key) {
  for (const BibEntry& e : document_entries(ed)) {
    if (e.key != key) continue;
    remember_here(ed);
    if (!go_to_file_line(ed, e.file, e.line, 0, 1)) ed.reference_jumps.from.pop_back();
    return true;
  }
  return false;
}

}  // namespace

void jump_to_reference_key(Editor& ed) {
  const std::optional<ReferenceAt> at = reference_at(current_line(ed).view(), cursor_column(ed));
  if (!at) return show_on_status_row(ed, "kurzor nie je na \\ref ani na \\cite");
  const bool found = at->kind == ReferenceKind::Label ? jump_to_label(ed, at->key) : jump_to_entry(ed, at->key);
  if (!found)
    show_on_status_row(ed, (at->kind == ReferenceKind::Label ? "\\label{" : "polozku ") + at->key +
                               (at->kind == ReferenceKind::Label ? "} som v dokumente nenasiel"
                                                                 : " som v suboroch .bib dokumentu nenasiel"));
}

void jump_back_key(Editor& ed) {
  if (ed.reference_jumps.from.empty()) return show_on_status_row(ed, "niet kam sa vratit");
  const JumpedFrom back = ed.reference_jumps.from.back();
  ed.reference_jumps.from.pop_back();
  const bool shown = same_file(back.file, ed.doc.name);
  if (!go_to_file_line(ed, back.file, back.file_line, shown ? std::min(back.line, ed.doc.line_count) : 0, back.col))
    ed.reference_jumps.from.push_back(back);
}

void bind_reference_jump_keys(KeyMap& m) {
  m.bind_extended(scan::kF12, jump_to_reference_key, "to the label or entry of the reference");
  m.bind_extended(scan::kShiftF12, jump_back_key, "back from the label or entry");
}
