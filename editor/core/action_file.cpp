#include "editor/core/action_file.h"

#include "common/files/replacing_file.h"
#include "common/files/text_file.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"

namespace {

constexpr size_t kCarriedTextWidth = 80;

}  // namespace

// Lines 4 and 5 carry at most a line's width.
void read_action_file(Editor& ed) {
  ed.session.last_search.clear();
  ed.clip.clip_text.clear();
  const std::optional<std::string> text = read_whole_file(kActionFile);
  if (!text) return;
  bool coded = false;
  const ActionFile a = read_action_lines(*text, coded);
  ed.session.last_search = std::string_view(a.last_search).substr(0, kCarriedTextWidth);
  ed.clip.clip_text = std::string_view(a.clip).substr(0, kCarriedTextWidth);
}

std::string action_tail(std::string_view last_line) {
  const size_t amp = last_line.find('&');
  if (amp == std::string_view::npos) return "";
  return std::string(last_line.substr(amp, kCarriedTextWidth));
}

// Written through a new file, so that a failure leaves the old one whole,
// and a file planted under the name is replaced, never written through.
std::unique_ptr<ReplacingFile> prepare_action_file(const Editor& ed) {
  auto file = std::make_unique<ReplacingFile>(kActionFile, "action file", 4096, ReplacingFile::Target::Name);
  file->out().write(
      format_action_file({ed.session.next_action, ed.session.doc_origin, ed.doc.name,
                          ed.doc.line_count >= 1 ? action_tail(ed.doc.line_table[ed.doc.line_count].view()) : "",
                          std::string(ed.session.last_search.view()), std::string(ed.clip.clip_text.view())}));
  file->finish();
  return file;
}

void write_action_file(Editor& ed) { prepare_action_file(ed)->commit(); }
