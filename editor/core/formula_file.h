// The formula file: formula listings, the new-document template, the
// autosave limit and settings, the keyboard and prefix-key tables, the
// letter-case lines, the expression database with its overflow list, and
// the key texts of layout 1. Every section stands at a fixed line number;
// it is read by position and written back in the same places.
#pragma once
#include <array>
#include <string>

#include "editor/core/short_string.h"

class TextReader;
class TextWriter;
struct Editor;

constexpr int kListingEntries = 280;  // four pages of 70
constexpr int kTemplateLines = 5;
constexpr int kExpressionSlots = 2600;  // 100 for each letter a-z
constexpr int kExpressionSlotsInFile = 2592;
constexpr int kSlotsPerLetter = 100;
constexpr int kOverflowEntries = 2900;
constexpr int kFirstKeyText = 32, kLastKeyText = 126;

using ListingEntry = ShortString<25>;
using Expression = ShortString<18>;
using TableLine = ShortString<100>;

// Arrays are indexed as the file's entries are numbered (from 1; index 0
// unused); key_text is indexed by the character code.
struct FormulaTables {
  std::array<ListingEntry, kListingEntries + 1> listings{};
  std::array<ShortString<80>, kTemplateLines + 1> new_doc_template{};
  ShortString<60> settings_line;
  TableLine spare_table;                     // held and written back only
  TableLine kb1_table;                       // layout 4: code c (32-126) types character c - 31
  TableLine kb2_table;                       // layout 5, the same
  TableLine grave_table;                     // after the prefix key "`"
  TableLine semicolon_table;                 // after the prefix key ";"
  ShortString<30> case_line_1, case_line_2;  // character k: two cases of a letter
  std::array<Expression, kExpressionSlots + 1> expressions{};
  std::array<ListingEntry, kLastKeyText + 1> key_text{};
  std::array<Expression, kOverflowEntries + 1> overflow{};
  int overflow_count = 0;
  // First overflow entry of each letter's group, 'a' to 'z' at 0-25, and
  // the position after 'z' at 26.
  std::array<int, 27> overflow_start{};
  // Raised whenever an expression is added or edited, so that what was
  // looked up before is looked up again.
  unsigned expression_changes = 0;
};

// The first expression slot of a lower-case letter: (L - 97) * 100 + 1.
constexpr int first_slot_of(char letter) { return (letter - 'a') * kSlotsPerLetter + 1; }

// Overflow entries of a letter's group: first and one past the last.
int overflow_group_begin(const FormulaTables& t, char letter);
int overflow_group_end(const FormulaTables& t, char letter);

// Recomputes overflow_start from the entries' first characters.
void index_overflow_list(FormulaTables& t);

// Reads the formula file from `file`, already opened for reading, into the
// tables and settings of `ed`, and closes it. A malformed autosave limit
// throws the run-time error 106; missing lines read as empty.
void load_formula_file(Editor& ed, TextReader& file);

// Writes the tables of `ed` in the file's layout.
void write_formula_text(const Editor& ed, TextWriter& out);

// Writes the tables of `ed` to `path` in the file's layout. The old file is
// replaced only once the new one is wholly on disk; on a failure it stays
// as it was and the RuntimeError is thrown.
void write_formula_tables(const Editor& ed, const std::string& path);

// Writes the formula file back to ed.session.formula_name, showing " ..Saving data"
// on the status row, and clears formula_dirty.
void write_formula_file(Editor& ed);
