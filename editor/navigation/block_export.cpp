#include "editor/navigation/block_export.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/base/dos_error.h"
#include "common/encodings/text_encoding.h"
#include "common/files/encoded_file.h"
#include "common/files/replacing_file.h"
#include "common/files/text_file.h"
#include "common/hand_over/hand_over.h"
#include "common/hand_over/position_line.h"
#include "common/terminal/key_source.h"
#include "common/tex/root_document.h"
#include "editor/core/display.h"
#include "editor/core/document_format.h"
#include "editor/core/document_loader.h"
#include "editor/core/editor.h"
#include "editor/core/leaving.h"
#include "editor/core/runs.h"
#include "editor/core/saving.h"
#include "editor/tex/formula_block.h"

namespace {

constexpr int kShortestDocument = 3;
constexpr size_t kExportBuffer = 24768;

bool block_within_document(const Editor& ed) {
  return ed.block.block_start >= 1 && ed.block.block_start <= ed.block.block_end &&
         ed.block.block_end <= ed.doc.line_count;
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

// What the block stands in: the document's own preamble and last line, or
// for a chapter (a file without a preamble of its own) its root's, as the
// root's file holds them.
struct Frame {
  int preamble = 0;                     // lines of the document's own
  std::vector<std::string> root_lines;  // or the root's preamble, then its last line
};

// The lines of a file as bytes, without their line ends, a byte order
// mark and a position line.
std::vector<std::string> file_lines(std::string_view text) {
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  std::vector<std::string> lines;
  while (!text.empty()) lines.emplace_back(take_line(text));
  if (!lines.empty() && is_position_line(lines.back())) lines.pop_back();
  return lines;
}

std::optional<Frame> root_frame(const Editor& ed) {
  const std::string root = root_document(ed.doc.name);
  if (root == ed.doc.name) return std::nullopt;
  const std::optional<std::string> text = read_whole_file(root);
  if (!text) return std::nullopt;
  std::vector<std::string> lines = file_lines(*text);
  const int preamble = lines.size() < size_t(kShortestDocument) ? 0 : find_body_start(ed, lines);
  if (preamble == 0) return std::nullopt;
  Frame frame;
  frame.root_lines.assign(lines.begin(), lines.begin() + preamble);
  frame.root_lines.push_back(lines.back());
  return frame;
}

std::optional<Frame> export_frame(const Editor& ed) {
  const int preamble = ed.doc.line_count < kShortestDocument ? 0 : find_body_start(ed);
  if (preamble != 0) return Frame{preamble, {}};
  return root_frame(ed);
}

// In the document's own encoding and line ends, so that the preamble's
// input encoding holds for the file; a root's lines go as they are.
void write_export_file(const Editor& ed, const Frame& frame) {
  write_work_file(
      kBlockFile, "block export",
      [&](TextWriter& out) {
        const TextFormat format = document_format(ed);
        // Whole lines of the file: the runs that rows `from` to `to` are in.
        auto write = [&](int from, int to) {
          for (int i = run_first_row(ed, from); i <= to; i = run_last_row(ed, i) + 1)
            write_encoded_line(out, run_text(ed, i), format);
        };
        auto write_root = [&](const std::string& line) {
          out.write(line);
          out.write(line_end_bytes(format));
        };
        write_text_start(out, format);
        write(1, frame.preamble);
        for (size_t i = 0; i + 1 < frame.root_lines.size(); ++i) write_root(frame.root_lines[i]);
        write(ed.block.block_start, ed.block.block_end);
        if (frame.root_lines.empty()) {
          write(ed.doc.line_count, ed.doc.line_count);
        } else {
          write_root(frame.root_lines.back());
        }
      },
      kExportBuffer);
}

}  // namespace

int export_block(Editor& ed) {
  if (!block_within_document(ed)) return -1;
  const std::optional<Frame> frame = export_frame(ed);
  if (!frame) {
    show_no_preamble(ed);
    return -1;
  }
  const int preamble = frame->preamble != 0 ? frame->preamble : int(frame->root_lines.size()) - 1;
  try {
    write_export_file(ed, *frame);
  } catch (const RuntimeError& e) {
    show_file_error(ed, e, kBlockFile);
    return -1;
  }
  ed.doc.body_start = preamble;
  return preamble;
}

void export_block_key(Editor& ed) {
  next_action::Code code = next_action::TypesetBlock;
  if (ed.block.block_start == 0) {
    find_formula_block(ed);
    if (ed.block.block_start == 0) return;
    code = next_action::TypesetFormulaBlock;  // the next start drops the block marked for it
  }
  if (export_block(ed) < 0) return;
  leave_after_export(ed, code);
}
