// The whole editor on a random key stream (the bytes are PC key codes: a
// character, or 0 and a scan code), its invariants checked after each key:
// the cursor, the block and the jump mark inside the document, the window
// showing the lines it stands for. At the end the text is saved; the file
// holds exactly the text in memory and loads back to it.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "common/base/dos_error.h"
#include "common/encodings/codepage.h"
#include "common/encodings/text_encoding.h"
#include "common/hand_over/position_line.h"
#include "common/terminal/screen.h"
#include "editor/core/display.h"
#include "editor/core/document_format.h"
#include "editor/core/document_loader.h"
#include "editor/core/editor.h"
#include "editor/core/saving.h"
#include "editor/core/startup.h"
#include "editor/top/main_loop.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/unit/random_run.h"

namespace {

void check_state(const Editor& ed) {
  const std::string broken = random_run::editor_invariants(ed);
  FUZZ_CHECK(broken.empty(), broken);
}

// The document file as the save must have written it: every line of the
// text in the document's encoding, each with the line end it was read with
// (a new one with the document's), the rows of a run joined without one,
// then (in the code page) the position line, which ends as the last line
// did.
void check_saved(const Editor& ed) {
  const TextFormat format = document_format(ed);
  const bool with_position_line = position_line_in_file(ed);
  std::string expected = format.encoding == Encoding::Utf8 && format.bom ? std::string(kUtf8Bom) : "";
  for (int i = 1; i <= ed.doc.line_count; ++i) {
    const bool ended =
        i < ed.doc.line_count ? !ed.doc.line_table.continued(i) : with_position_line || format.last_line_ended;
    TextFormat line_format = format;
    if (const std::optional<LineEnd> own = ed.doc.line_table.line_end(i)) line_format.line_end = *own;
    const size_t before = expected.size();
    append_encoded_line(expected, ed.doc.line_table[i].view(), line_format);
    if (!ended) expected.resize(expected.size() - line_end_bytes(line_format).size());
    FUZZ_CHECK(expected.size() >= before, "a row's text is lost");
  }
  const std::string_view end = line_end_bytes(format);
  const std::string file = fuzz::read_file(ed.doc.name);
  FUZZ_CHECK(file.compare(0, expected.size(), expected) == 0, "the saved file differs from the text in memory");
  const std::string last = file.substr(std::min(expected.size(), file.size()));
  if (!with_position_line) {
    FUZZ_CHECK(last.empty(), "more after the text: " + last);
    return;
  }
  const size_t want = 79 + (format.last_line_ended ? end.size() : 0);
  FUZZ_CHECK(last.size() == want && last.substr(79) == (format.last_line_ended ? end : ""),
             "no single position line after the text");
  const std::optional<PositionFields> f = parse_position_line(last.substr(0, 79));
  FUZZ_CHECK(f && f->line_count == ed.doc.line_count, "the position line is not recognised: " + last);
}

// A save fails for a good reason when the document's directory is not
// there (Ctrl+N can name any path), its name is taken by something that is
// no file, or the text has grown past what a start loads.
bool save_may_fail(const Editor& ed) {
  if (ed.doc.line_count >= ed.doc.lines_max) return true;
  const std::filesystem::path doc(ed.doc.name);
  const std::filesystem::path dir = doc.has_parent_path() ? doc.parent_path() : ".";
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return true;
  return std::filesystem::exists(doc, ec) && !std::filesystem::is_regular_file(doc, ec);
}

void check_reloads(const Editor& saved) {
  Screen screen;
  fuzz::ByteKeys none("");
  const auto ed = std::make_unique<Editor>(screen, none);
  FUZZ_CHECK(start_editor(*ed, {saved.doc.name, "latex.frm"}) && document_load_cycle(*ed),
             "the saved text is refused: " + ed->session.refusal);
  FUZZ_CHECK(ed->doc.line_count == saved.doc.line_count, "the reloaded line count differs");
  for (int i = 1; i <= saved.doc.line_count; ++i)
    FUZZ_CHECK(ed->doc.line_table[i].view() == saved.doc.line_table[i].view(),
               "line " + std::to_string(i) + " reloads otherwise");
  FUZZ_CHECK(ed->view.cur_line == saved.view.cur_line && ed->view.scr_row == saved.view.scr_row,
             "the place reloads otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_scratch_directory();
  static const std::string document = fuzz::shipped("demo.tex"), formulas = fuzz::shipped("latex.frm");
  // The files that the keys may make (other documents, work files, kept
  // positions) go with each input.
  fuzz::empty_scratch_directory();
  fuzz::write_file("demo.tex", document);
  fuzz::write_file("latex.frm", formulas);

  Screen screen;
  fuzz::ByteKeys keys(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto ed = std::make_unique<Editor>(screen, keys);
  FUZZ_CHECK(start_editor(*ed, {"demo.tex", "latex.frm"}) && document_load_cycle(*ed), "the demo is refused");
  try {
    while (!ed->session.ending) {
      while (!ed->session.ending && !ed->session.reload_document) {
        main_loop_pass(*ed);
        if (!ed->session.ending && !ed->session.reload_document) check_state(*ed);
      }
      if (ed->session.ending || !document_load_cycle(*ed)) return 0;
    }
    return 0;
  } catch (const InputClosed&) {
    // The keys ran out, perhaps inside a dialog: the text is saved as it is.
  } catch (const RuntimeError& e) {
    FUZZ_CHECK(false, runtime_error_report(e));
  }
  editor_window(*ed);
  ed->doc.no_position_line = false;
  keys.then("\r");  // the key for the message of a failed save
  if (!save_document(*ed)) {
    FUZZ_CHECK(save_may_fail(*ed), "the save failed for no reason");
    check_state(*ed);
    return 0;
  }
  check_saved(*ed);
  // A text with a line of 80 characters (which typing can make) is saved
  // all the same, but refused at the next start. A code-page text whose
  // bytes happen to be UTF-8 (a box-drawing character before a national
  // letter) is read back as UTF-8: its bytes stay, its characters differ.
  bool loadable = ed->doc.format.encoding == Encoding::Utf8 ||
                  scan_format(fuzz::read_file(ed->doc.name)).encoding == Encoding::CodePage;
  for (int i = 1; i <= ed->doc.line_count; ++i) loadable = loadable && ed->doc.line_table[i].size() <= 79;
  if (loadable) check_reloads(*ed);
  return 0;
}
