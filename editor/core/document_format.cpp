#include "editor/core/document_format.h"

#include "editor/core/editor.h"

TextFormat document_format(const Editor& ed) {
  TextFormat format = ed.doc.format;
  if (!format.ascii) return format;
  // Plain ASCII reads the same in every encoding: the one it declares.
  format.encoding = first_declared_encoding(ed.doc.line_count, [&](int i) { return ed.doc.line_table[i].view(); });
  // A today's document that declares nothing is read by TeX as UTF-8, and
  // what is typed into it is written so.
  if (format.encoding == Encoding::CodePage && ed.doc.kind == DocumentKind::Today) format.encoding = Encoding::Utf8;
  return format;
}
