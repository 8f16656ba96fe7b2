// An editor on an in-memory screen with the shipped formula file loaded and
// a document of the given lines, for the tests of typing.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/encodings/codepage.h"
#include "common/files/text_file.h"
#include "editor/core/formula_file.h"
#include "editor_fixture.h"

struct TypingEditor : TestEditor {
  // Lines in UTF-8; the cursor on column 1 of line 1 on row 1, layout 2
  // ("eng"), in a file named doc.tex.
  explicit TypingEditor(const std::vector<std::string>& lines, std::string_view script = "") : TestEditor(0, script) {
    TextReader file("formula file");
    if (file.open(SOURCE_DIR "/data/latex.frm")) load_formula_file(ed, file);
    for (size_t i = 0; i < lines.size(); ++i) ed.doc.line_table[int(i) + 1] = codepage::utf8_to_kam(lines[i]);
    ed.doc.line_count = int(lines.size());
    ed.modes.kb_layout = ed.modes.text_layout = 2;
    ed.settings.autosave_limit = 1000;
    ed.doc.name = "doc.tex";
    ed.doc.tex_file = true;
    ed.view.edit_line = 1;
    set_text_colours(ed);
  }

  std::string line(int i) const { return codepage::kam_to_utf8(ed.doc.line_table[i].view()); }
  std::vector<std::string> lines() const {
    std::vector<std::string> all;
    for (int i = 1; i <= ed.doc.line_count; ++i) all.push_back(line(i));
    return all;
  }
  int column() const { return cursor_column(ed); }
};
