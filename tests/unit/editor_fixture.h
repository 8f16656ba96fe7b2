// An editor on an in-memory screen with a document of numbered lines, for
// the tests of the screen routines and the main loop.
#pragma once
#include <string>
#include <string_view>

#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "tests/support/scripted_keys.h"

struct TestEditor {
  Screen screen;
  ScriptedKeys keys;
  Editor ed{screen, keys};

  // Lines "L1" .. "Ln", the cursor on column 1 of line 1 on row 1, the
  // editor window active and no autosave due.
  explicit TestEditor(int lines, std::string_view script = "") : keys(script) {
    allocate_line_store(ed, int64_t(1) << 24);
    for (int i = 1; i <= lines; ++i) ed.doc.line_table[i] = "L" + std::to_string(i);
    ed.doc.line_count = lines;
    ed.view.cur_line = 1;
    ed.view.scr_row = 1;
    ed.settings.autosave_limit = 1000;
    ed.modes.kb_layout = ed.modes.home_layout = ed.modes.text_layout = 2;
    editor_window(ed);
    ed.screen.goto_xy(1, 1);
  }

  // Places the cursor: line, window row, column.
  void place(int line, int row, int col) {
    ed.view.cur_line = line;
    ed.view.scr_row = row;
    ed.view.cur_col = col;
    ed.screen.goto_xy(col, row);
  }

  // Columns from..to of a screen row (1-25) as text.
  std::string cols(int row, int from, int to) const {
    return screen.row_text(row).substr(size_t(from - 1), size_t(to - from + 1));
  }
  // The status row is screen row 25; text row r is screen row r + 1.
  std::string status(int from, int to) const { return cols(25, from, to); }
  std::string text_row(int r) const {
    const std::string row = screen.row_text(r + 1);
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }
  uint8_t attr(int col, int screen_row) const { return screen.cell(col, screen_row).attr; }
};
