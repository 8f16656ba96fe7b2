// Files of random bytes given to the editor as formula file and as
// document: start-up either loads them or ends with its message or the
// run-time error report, never with a crash; a loaded document is well
// formed.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "common/base/dos_error.h"
#include "editor/core/document_loader.h"
#include "editor/core/editor.h"
#include "editor/core/startup.h"
#include "tests/unit/editor_files.h"

namespace {

// Random bytes with many line ends and digits, so that the fixed line
// positions and the numbers of the formula file and the position line are
// reached.
// One byte in `often` is drawn from the frequent ones.
std::string garbage(std::mt19937& rng, size_t size, unsigned often) {
  static const char kOften[] = "\r\n\r\n0123456789 %-";
  std::string s;
  for (size_t i = 0; i < size; ++i) s += rng() % often == 0 ? kOften[rng() % (sizeof kOften - 1)] : char(rng() % 256);
  return s;
}

class GarbageInput : public editor_files::InScratchDir {};

TEST_F(GarbageInput, StartUpLoadsOrReportsButNeverCrashes) {
  std::mt19937 rng(7);
  int loaded = 0;
  for (int run = 0; run < 300; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    std::ofstream("g.frm", std::ios::binary) << garbage(rng, rng() % 40000, 4);
    std::ofstream("g.tex", std::ios::binary) << garbage(rng, rng() % 20000, 2);
    // Every third run gets a sound formula file, so that the document is
    // loaded too.
    const std::string formulas = run % 3 == 0 ? "f.frm" : "g.frm";
    Screen screen;
    ScriptedKeys keys("");
    auto ed = std::make_unique<Editor>(screen, keys);
    try {
      if (!start_editor(*ed, {"g.tex", formulas}) || !document_load_cycle(*ed)) continue;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code, 106);  // the only run-time error a garbled file can cause here
      continue;
    }
    ++loaded;
    ASSERT_GE(ed->doc.line_count, 1);
    ASSERT_LT(ed->doc.line_count, ed->doc.lines_max);
    for (int i = 1; i <= ed->doc.line_count; ++i) ASSERT_LE(ed->doc.line_table[i].size(), 79u);
    ASSERT_GE(ed->view.cur_line, 1);
    ASSERT_LE(ed->view.cur_line, ed->doc.line_count);
    ASSERT_GE(ed->view.scr_row, 1);
    ASSERT_LE(ed->view.scr_row, 23);
  }
  EXPECT_GT(loaded, 30) << "too few documents were loaded to test the loaded state";
}

}  // namespace
