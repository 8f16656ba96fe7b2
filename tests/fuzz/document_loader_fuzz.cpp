// The document loader with its position line: whatever the file holds, it
// is refused or loaded into a well-formed editor; a loaded document saved
// and loaded again gives the same lines and the same place and modes.
#include <cstdint>
#include <memory>
#include <string>

#include "common/base/dos_error.h"
#include "common/hand_over/position_line.h"
#include "common/hand_over/position_store.h"
#include "common/terminal/screen.h"
#include "editor/core/document_loader.h"
#include "editor/core/editor.h"
#include "editor/core/saving.h"
#include "editor/core/startup.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// One start of the editor on doc.tex as it is at that moment, with no keys to read. ed is built
// from screen and keys, so both must be declared before it.
struct Run {
  Screen screen;
  fuzz::ByteKeys keys{""};
  std::unique_ptr<Editor> ed = std::make_unique<Editor>(screen, keys);
  bool loaded = false;
  Run() { loaded = start_editor(*ed, {"doc.tex", "latex.frm"}) && document_load_cycle(*ed); }
};

void check_well_formed(const Editor& ed) {
  FUZZ_CHECK(ed.doc.line_count >= 1 && ed.doc.line_count < ed.doc.lines_max, std::to_string(ed.doc.line_count));
  for (int i = 1; i <= ed.doc.line_count; ++i)
    FUZZ_CHECK(ed.doc.line_table[i].size() <= 79, "line " + std::to_string(i));
  FUZZ_CHECK(ed.view.cur_line >= 1 && ed.view.cur_line <= ed.doc.line_count,
             "cur_line " + std::to_string(ed.view.cur_line));
  FUZZ_CHECK(ed.view.scr_row >= 1 && ed.view.scr_row <= 23, "scr_row " + std::to_string(ed.view.scr_row));
  FUZZ_CHECK(cursor_column(ed) >= 1 && cursor_column(ed) <= 80, "column");
  FUZZ_CHECK(ed.block.block_start == 0 || (1 <= ed.block.block_start && ed.block.block_start <= ed.block.block_end &&
                                           ed.block.block_end <= ed.doc.line_count),
             "block " + std::to_string(ed.block.block_start) + "-" + std::to_string(ed.block.block_end));
  FUZZ_CHECK(ed.view.jump_line >= 1 && ed.view.jump_line <= ed.doc.line_count, "jump mark");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_scratch_directory();
  static const std::string formulas = fuzz::shipped("latex.frm");
  fuzz::write_file("latex.frm", formulas);
  fuzz::write_file("doc.tex", std::string_view(reinterpret_cast<const char*>(data), size));
  ::unlink("corob.tmz");
  ::unlink(position_store_file("doc.tex").c_str());  // a place kept from another input

  Run first;
  if (!first.loaded) return 0;
  const Editor& a = *first.ed;
  check_well_formed(a);

  try {
    FUZZ_CHECK(save_document(*first.ed), "the save failed");
  } catch (const RuntimeError& e) {
    FUZZ_CHECK(false, runtime_error_report(e));
  }
  Run second;
  FUZZ_CHECK(second.loaded, "the saved document is refused");
  const Editor& b = *second.ed;
  FUZZ_CHECK(a.doc.line_count == b.doc.line_count, "line count");
  for (int i = 1; i <= a.doc.line_count; ++i)
    FUZZ_CHECK(a.doc.line_table[i].view() == b.doc.line_table[i].view(), "line " + std::to_string(i));
  // The places as a save records them: of a today's document the file's
  // line and the place in it, whichever row of a run shows it.
  const PositionFields fa = position_fields(a, colour_field(a.modes.bg_colour, true));
  const PositionFields fb = position_fields(b, colour_field(b.modes.bg_colour, true));
  FUZZ_CHECK(fa == fb, format_position_line(fa) + " became " + format_position_line(fb));
  return 0;
}
