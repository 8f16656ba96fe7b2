#include "editor/core/action_file.h"

#include "common/replacing_file.h"
#include "common/text_file.h"
#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/core/startup.h"

namespace {

constexpr size_t kCarriedTextWidth = 80;
constexpr int kLinesBeforeCarried = 3;

}  // namespace

void read_action_file(Editor& ed) {
  ed.last_search.clear();
  ed.clip_text.clear();
  TextReader file("action file");
  if (!file.open(kActionFileName)) return;
  for (int i = 0; i < kLinesBeforeCarried; ++i) file.skip_line();
  std::string line;
  if (file.read_line(line, kCarriedTextWidth)) ed.last_search = line;
  if (file.read_line(line, kCarriedTextWidth)) ed.clip_text = line;
}

std::string action_tail(std::string_view last_line) {
  const size_t amp = last_line.find('&');
  if (amp == std::string_view::npos) return "";
  return std::string(last_line.substr(amp, kCarriedTextWidth));
}

std::string action_codes_line(int next_action, int doc_origin) {
  return number_field(next_action, 4) + number_field(doc_origin, 4);
}

// Written through a new file, so that a failure leaves the old one whole,
// and a file planted under the name is replaced, never written through.
std::unique_ptr<ReplacingFile> prepare_action_file(const Editor& ed) {
  auto file = std::make_unique<ReplacingFile>(kActionFileName, "action file", 4096, ReplacingFile::Target::Name);
  TextWriter& out = file->out();
  out.write_line(action_codes_line(ed.next_action, ed.doc_origin));
  out.write_line(ed.doc_name);
  out.write_line(ed.line_count >= 1 ? action_tail(ed.line_table[ed.line_count].view()) : "");
  out.write_line(ed.last_search.view());
  out.write_line(ed.clip_text.view());
  file->finish();
  return file;
}

void write_action_file(Editor& ed) { prepare_action_file(ed)->commit(); }
