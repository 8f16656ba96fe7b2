#include "editor/core/document_format.h"

#include "editor/core/editor.h"

TextFormat document_format(const Editor& ed) {
  TextFormat format = ed.doc_format;
  if (!format.ascii) return format;
  const bool declared = any_declares_utf8(ed.line_count, [&](int i) { return ed.line_table[i].view(); });
  format.encoding = declared ? Encoding::Utf8 : Encoding::CodePage;
  return format;
}
