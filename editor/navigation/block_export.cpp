#include "editor/navigation/block_export.h"

#include <string>

#include "common/dos_error.h"
#include "common/encoded_file.h"
#include "common/key_source.h"
#include "common/replacing_file.h"
#include "editor/core/display.h"
#include "editor/core/document_format.h"
#include "editor/core/document_loader.h"
#include "editor/core/editor.h"
#include "editor/core/leaving.h"
#include "editor/core/saving.h"
#include "editor/tex/formula_block.h"

namespace {

constexpr int kExportCode = 5;
constexpr int kFormulaExportCode = 15;  // the next start drops the block marked for it
constexpr int kHintKey = 6;  // F6 takes completion hint 6 while that many are shown
constexpr int kShortestDocument = 3;
constexpr size_t kExportBuffer = 24768;

bool block_within_document(const Editor& ed) {
  return ed.block_start >= 1 && ed.block_start <= ed.block_end && ed.block_end <= ed.line_count;
}

void show_no_preamble(Editor& ed) {
  Screen& s = ed.screen;
  s.window(12, 10, 67, 16);
  set_message_colours(ed);
  s.clear_window();
  const std::string searched = "-->" + std::string(body_start_text(ed)) + "<--";
  const std::pair<std::pair<int, int>, std::string_view> rows[] = {
      {{2, 2}, "na prvych 100 riadkov som nenasiel retazec"},
      {{12, 3}, searched},
      {{2, 4}, "ktory by mal byt od prveho stlpca v riadku"},
      {{2, 5}, "prestuduj ako funguje preklad bloku (latex.hlp) "}};
  for (const auto& [at, text] : rows) {
    s.goto_xy(at.first, at.second);
    s.write(text);
  }
  read_key(ed.keys);
  set_text_colours(ed);
  editor_window(ed);
  redraw_text(ed);
}

// In the document's own encoding and line ends, so that the preamble's
// input encoding holds for the file.
void write_export_file(const Editor& ed, int preamble) {
  write_work_file(
      kBlockExportFile, "block export",
      [&](TextWriter& out) {
        const TextFormat format = document_format(ed);
        auto write = [&](int i) { write_encoded_line(out, ed.line_table[i].view(), format); };
        write_text_start(out, format);
        for (int i = 1; i <= preamble; ++i) write(i);
        for (int i = ed.block_start; i <= ed.block_end; ++i) write(i);
        write(ed.line_count);
      },
      kExportBuffer);
}

}  // namespace

int export_block(Editor& ed) {
  if (!block_within_document(ed)) return -1;
  const int preamble = ed.line_count < kShortestDocument ? 0 : find_body_start(ed);
  if (preamble == 0) {
    show_no_preamble(ed);
    return -1;
  }
  try {
    write_export_file(ed, preamble);
  } catch (const RuntimeError& e) {
    show_file_error(ed, e, kBlockExportFile);
    return -1;
  }
  ed.body_start = preamble;
  return preamble;
}

void export_block_key(Editor& ed) {
  if (ed.hint_count >= kHintKey) return;
  int code = kExportCode;
  if (ed.block_start == 0) {
    find_formula_block(ed);
    if (ed.block_start == 0) return;
    code = kFormulaExportCode;
  }
  if (export_block(ed) < 0) return;
  leave_after_export(ed, code);
}
