/*
 * Replaces two-character shorthands in the document's lines with single code page bytes. The pair
 * lists are expanded at compile time into tables indexed by the letter's byte, where 0 means no
 * entry. Each line goes through one pass per marker, and the document is marked modified only when
 * a line really changes.
 */
#include "editor/tex/accents.h"

#include <array>

#include "editor/core/display.h"
#include "editor/core/editor.h"

namespace {

using LetterTable = std::array<uint8_t, 256>;

struct Accent {
  char letter;
  uint8_t result;
};

constexpr Accent kAcute[] = {
    {'a', 160}, {'A', 143}, {'e', 130}, {'E', 144}, {'i', 161}, {'I', 139}, {'o', 162}, {'O', 149},
    {'u', 163}, {'U', 151}, {'y', 152}, {'Y', 157}, {'l', 141}, {'L', 138}, {'r', 170}, {'R', 171},
};

constexpr Accent kCaronAndOthers[] = {
    {'c', 135}, {'C', 128}, {'s', 168}, {'S', 155}, {'d', 131}, {'D', 133}, {'t', 159}, {'T', 134},
    {'n', 164}, {'N', 165}, {'l', 140}, {'L', 156}, {'z', 145}, {'Z', 146}, {'r', 169}, {'R', 158},
    {'e', 136}, {'E', 137}, {'a', 132}, {'A', 142}, {'u', 150}, {'U', 166}, {'o', 147}, {'O', 167},
};

template <size_t N>
constexpr LetterTable letter_table(const Accent (&accents)[N]) {
  LetterTable table{};
  for (const Accent& a : accents) table[uint8_t(a.letter)] = a.result;
  return table;
}

constexpr LetterTable kAcuteTable = letter_table(kAcute);
constexpr LetterTable kCaronTable = letter_table(kCaronAndOthers);

// Here at is the first character not yet copied. A pair without an entry is consumed whole, so in
// ``a the second backquote does not start a new pair and the text stays as it is.
std::string convert_pairs(std::string_view line, char marker) {
  std::string out;
  out.reserve(line.size());
  size_t at = 0;
  for (size_t m = line.find(marker); m != std::string_view::npos; m = line.find(marker, at)) {
    out.append(line, at, m - at);
    // This test must come before line[m + 1] is read; the marker itself is then copied with the
    // tail.
    if (m + 1 == line.size()) {
      at = m;
      break;
    }
    const uint8_t letter = accented_letter(marker, line[m + 1]);
    if (letter != 0 && (m == 0 || line[m - 1] != '\\'))
      out += char(letter);
    else
      out.append(line, m, 2);
    at = m + 2;
  }
  out.append(line, at);
  return out;
}

}  // namespace

uint8_t accented_letter(char marker, char c) {
  // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
  if (marker == '`') return kAcuteTable[uint8_t(c)];
  if (marker == '"') return kCaronTable[uint8_t(c)];
  return 0;
}

std::string convert_accents(std::string_view line) { return convert_pairs(convert_pairs(line, '`'), '"'); }

void convert_accent_shorthands(Editor& ed) {
  for (int i = 1; i <= ed.doc.line_count; ++i) {
    Line& line = ed.doc.line_table[i];
    if (line.view().find_first_of("`\"") == std::string_view::npos) continue;
    const std::string converted = convert_accents(line.view());
    if (converted == line.view()) continue;
    line = converted;
    ed.doc.modified = true;
  }
  redraw_text(ed);
}
