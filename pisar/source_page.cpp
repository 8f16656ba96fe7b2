/*
 * Turns a source line into a PDF page by running synctex with its output sent to a scratch file
 * and reading the page from there. The line is the editor's cursor or, failing that, the position
 * recorded for the document. Zero means unknown for lines and pages alike.
 */
#include "pisar/source_page.h"

#include <charconv>
#include <filesystem>

#include "common/files/text_file.h"
#include "common/hand_over/cursor_place.h"
#include "common/hand_over/position_store.h"
#include "pisar/block_lines.h"
#include "pisar/files.h"
#include "pisar/process.h"
#include "pisar/scratch_dir.h"
#include "pisar/session.h"
#include "pisar/viewer.h"

int page_in_synctex_output(std::string_view output) {
  for (size_t at = output.find("Page:"); at != std::string_view::npos; at = output.find("Page:", at + 1)) {
    // Only a "Page:" that begins a line counts, not one inside a path.
    if (at != 0 && output[at - 1] != '\n') continue;
    const char* const digits = output.data() + at + 5;
    int page = 0;
    const auto [end, ec] = std::from_chars(digits, output.data() + output.size(), page);
    // "Page:0" or "Page:x" is passed over and the search goes on.
    if (ec == std::errc() && end != digits && page > 0) return page;
  }
  return 0;
}

constexpr int kSynctexTimeLimitMs = 3000;

int pdf_page_of_line(const std::string& pdf, const std::string& tex_file, int line) {
  const std::string synctex = find_program("synctex");
  if (synctex.empty() || line < 1 || !file_exists(pdf)) return 0;
  ScratchDir scratch;
  if (!scratch.ok()) return 0;
  const std::string out = scratch.file("view.txt");
  // SyncTeX finds the input by its full path.
  const std::string input = std::filesystem::absolute(tex_file).lexically_normal().string();
  const Child view{.argv = {synctex, "view", "-i", std::to_string(line) + ":0:" + input, "-o", pdf},
                   .input = "/dev/null",
                   .output = out,
                   .errors = "/dev/null",
                   .time_limit_ms = kSynctexTimeLimitMs};
  // A synctex that hangs gives no page: the PDF opens at its start.
  if (run_child(view) != 0) return 0;
  return page_in_synctex_output(read_whole_file(out).value_or(""));
}

PdfPlace cursor_pdf_place(const std::string& doc, const std::string& pdf, const std::string& cursor_file) {
  const std::optional<CursorPlace> handed = read_cursor_place(cursor_file);
  // A cursor left in another document must not be used here, since its line number means nothing
  // in this one.
  int line = handed && handed->doc_name == doc ? handed->line : 0;
  if (line == 0) line = recorded_cursor_line(read_whole_file(doc).value_or(""), read_stored_position_line(doc));
  if (line == 0) return {};
  // The page may still be 0 here; the path and the line are given all the same.
  return {pdf_page_of_line(pdf, doc, line), std::filesystem::absolute(doc).lexically_normal().string(), line};
}
