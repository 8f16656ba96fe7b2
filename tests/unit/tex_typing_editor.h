// A typing editor whose text goes in as the typing keys put it in: through
// insert text, with the completion popup offered after each character.
#pragma once
#include <string>
#include <string_view>

#include "common/encodings/codepage.h"
#include "editor/tex/insert_text.h"
#include "typing_editor.h"

struct TexTypingEditor : TypingEditor {
  using TypingEditor::TypingEditor;

  // Types each character of `utf8` as a key of its own.
  void type(std::string_view utf8) {
    for (char c : codepage::utf8_to_kam(utf8)) insert_text(ed, std::string(1, c));
  }
};
