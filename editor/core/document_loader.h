// Loading a document into the line store and putting the editor where the
// document's position line says, or where a new document starts.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/encodings/text_encoding.h"
#include "common/hand_over/position_line.h"
#include "editor/core/editor.h"

struct Editor;

// What the loader found. too_many_lines: the file has lines_max lines or
// more, not counting a position line that is line lines_max and the last;
// long_line: the number of the first line of 80 or more characters;
// unplaceable_line: the number of the first line of a UTF-8 document that
// holds a character the code page lacks, which is `unplaceable`;
// not_regular: the name is taken by something else than a regular file (a
// directory, a FIFO, a device), which a new document must not be saved
// over either.
struct LoadReport {
  int file_lines = 0;  // the file's lines read
  bool from_template = false;
  bool too_many_lines = false;
  int long_line = 0;
  int unplaceable_line = 0;
  Unplaceable unplaceable;
  int too_many_foreign = 0;  // distinct characters without a place, more than there are stand-ins
  bool not_regular = false;
  bool refused() const { return too_many_lines || long_line != 0 || unplaceable_line != 0 || not_regular; }
};

// The document's stand-ins are shown as the characters they stand for,
// the other bytes of their range as their glyphs, and typed keys give them.
void show_stand_ins(Editor& ed);

// The byte a typed character the code page lacks goes in as: in a UTF-8
// document a stand-in (a new one among the box-drawing signs the text does
// not use, when it has none yet); nothing, with `why` set for the status
// row, in a document in another encoding or when no stand-in is left.
std::optional<uint8_t> stand_in_for_typed(Editor& ed, char32_t c, std::string& why);

// Fills lines 1 to line_count from doc_name, or from the formula file's
// template when the file cannot be opened.
LoadReport load_document(Editor& ed);

// The text whose line opens the document body: the document prefix
// (expression slot 2592) when there is one, else "\begin{document}".
std::string_view body_start_text(const Editor& ed);

// The last line of the preamble, by the one rule that the block export and
// the mapping of its lines back to the document share: line 3 with the
// document prefix "nehladaj!!!!"; otherwise the first of lines 1..n that
// begins with body_start_text (n = 100, or line_count - 1 for a shorter
// document: the last line is the one the export writes after the block);
// 0 when none does. The document is taken without its position line.
int find_body_start(const Editor& ed);
// The same rule on other lines (a chapter's root), line 1 first.
int find_body_start(const Editor& ed, const std::vector<std::string>& lines);

// Takes the cursor, block, marks, modes and counters from a position line
// that has already been removed from the document.
void apply_position_line(Editor& ed, const PositionFields& f);

// Expression mode and doubled keys off, no block, jump mark at line 1,
// counters 0, text colour, no line clip being marked.
void set_document_defaults(Editor& ed);

// The message of a refused document, e.g. "riadok c. 12 ma viac nez 79
// znakov (zalom)" or "subor NAME nie je obycajny subor" (the name as the
// screen shows it); a character without a place takes two rows, parted by
// a line feed.
std::string refusal_message(const LoadReport& report, int lines_max, std::string_view doc_name);

// Fills the line store from doc_name (or the template) and positions the
// editor; false when the document was refused and the editor must end.
bool document_load_cycle(Editor& ed);

// The warning that the document nears the line limit; waits for a key.
void out_of_lines_warning(Editor& ed);
