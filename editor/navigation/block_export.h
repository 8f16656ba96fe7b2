// The block export: F6 writes the preamble, the marked block and the last
// line of the document into "texxblok.tex" and leaves the editor for the
// driver to typeset that small file.
#pragma once

struct Editor;

// Writes the export file of the marked block: the preamble (lines 1 to its
// length), the block, and the document's last line; an error at line k of
// the file is document line block_start + k - preamble length - 1. Returns
// the preamble length, or -1 when nothing was written: no block within the
// document, no preamble found (its message shown) or the file not written
// (the file error window shown). body_start becomes the preamble length, so
// that the status row maps block lines by the same rule.
int export_block(Editor& ed);

// F6: exports the marked block, or the formula around the cursor marked for
// it, then leaves as the next-action codes 5 and 15 say. Stays in the
// editor when there is nothing to export or the export did not succeed.
void export_block_key(Editor& ed);
