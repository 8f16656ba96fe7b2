// Where an error in the block export file "texxblok.tex" lies in the
// document. The file holds the document's preamble (lines 1 to P), the
// block's lines and the document's last line; the editor maps a block
// line k, given to it as -k, back to its document line, and the driver
// gives the lines of the preamble and the last line as document lines.
#pragma once
#include <optional>
#include <string>
#include <string_view>

struct BlockPlace {
  int block_start = 0;
  int block_end = 0;
  int doc_lines = 0;  // without the position line
};

// The block and the line count that the document's position line records
// (the document is saved after the export, with the block still marked):
// its last line, or for a converted document the position line kept beside
// it, `stored`.
std::optional<BlockPlace> block_place(std::string_view document, const std::optional<std::string>& stored = {});

// The cursor's line that the document's position line records, the same
// way; 0 when it records none.
int recorded_cursor_line(std::string_view document, const std::optional<std::string>& stored = {});

// Argument 3 of the editor for an error on line k of an export file of
// `export_lines` lines. Of a chapter's block (`chapter`: the preamble and
// the last line are its root's) the driver maps a block line itself, and
// an error in the root's lines names no line of the chapter (0).
int block_error_argument(int k, int export_lines, const std::optional<BlockPlace>& place, bool chapter = false);

// The number of lines of a text (a last line without its end counts too).
int count_lines(std::string_view text);
