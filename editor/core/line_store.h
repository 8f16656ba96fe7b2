// The document in memory: a table of lines of at most 80 characters,
// indexed from -23 to lines_alloc. A line of a today's document that is
// too long for a row is held as a run of lines, each but the last marked
// as continued on the next; the marks move with the lines. Lines -23 to 0 stay empty so that a
// window starting above line 1 shows empty rows; lines_max + 1 to
// lines_alloc are a reserve of 300 lines, whose top end holds the stored
// block. Lines are fixed-size values, so moving a range of them is one
// memmove.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "common/encodings/text_encoding.h"

#include "editor/core/short_string.h"

using Line = ShortString<80>;
static_assert(sizeof(Line) == 81);

struct Editor;

constexpr int kLinesBeforeFirst = 23;  // rows before line 1: -23 to 0
constexpr int kLineReserve = 300;      // lines_alloc - lines_max
constexpr int kLinesCeiling = 3300;    // lines_alloc at most
// A today's document may have up to this many lines (screen lines, the
// position line's five digits): the table is reserved for them all, and
// memory is taken only for the lines a document reaches.
constexpr int kRunLinesMax = 100000;

class LineTable {
 public:
  // Allocates lines -23 to lines_alloc, all empty.
  void allocate(int lines_alloc);
  int highest() const { return int(size_) - kLinesBeforeFirst - 1; }
  // Makes room up to line `index`, keeping every line.
  void ensure(int index);

  Line& operator[](int i) { return lines_[size_t(i + kLinesBeforeFirst)]; }
  const Line& operator[](int i) const { return lines_[size_t(i + kLinesBeforeFirst)]; }

  // Whether line i continues on line i + 1 (one line of the file).
  bool continued(int i) const { return (marks_[index(i)] & kContinued) != 0; }
  void set_continued(int i, bool on) {
    marks_[index(i)] = uint8_t((marks_[index(i)] & ~kContinued) | (on ? kContinued : 0));
  }
  // How many of lines 1..last are marked as continued.
  int continued_count(int last) const;
  // The line end that line i had in the file, when it was read with one;
  // nothing for a line made in the editor, which ends as the document's
  // first line does.
  std::optional<LineEnd> line_end(int i) const;
  void set_line_end(int i, LineEnd end);
  void clear_line_end(int i) { marks_[index(i)] &= kContinued; }

  // Copies lines from..to (inclusive), with their marks, to start at
  // `dest`; the ranges may overlap.
  void move_lines(int from, int to, int dest);
  // Lines from..to leave the table, the lines after them up to `last`
  // moving up. The line before them went on into them; it goes on into
  // what follows only when the last line taken went on too, so that
  // taking the rows that end a long line ends it on the row before.
  void remove_lines(int from, int to, int last);

 private:
  struct Free {
    void operator()(void* p) const { std::free(p); }
  };
  // All-zero bytes are empty lines, so the table comes from calloc: a large
  // block arrives from the system already cleared, and the lines no
  // document reaches are never touched.
  size_t index(int i) const { return size_t(i + kLinesBeforeFirst); }
  // A line's marks: bit 0 continued, bits 1-2 its line end in the file
  // (0: none read, else 1 + the LineEnd).
  static constexpr uint8_t kContinued = 1;
  std::unique_ptr<Line[], Free> lines_;
  std::unique_ptr<uint8_t[], Free> marks_;
  size_t size_ = 0;
};

struct LineStoreSize {
  int lines_alloc;
  int lines_max;
  int lines_warn;
};

// The size of the store for `free_bytes` of free memory: 10000 bytes are
// kept back and each line counts 80 bytes, up to 3300 lines.
LineStoreSize line_store_size(int64_t free_bytes);

// The limits of the store for a document of `kind`: those of the free
// memory for a code-page document, kRunLinesMax rows for a today's one.
void set_store_limits(Editor& ed, bool today);

// Sizes and allocates the store, empties it (line_count 0) and clears the
// lines -23 to 1.
void allocate_line_store(Editor& ed, int64_t free_bytes);

// Shifts lines cur_line..line_count up by n; lines cur_line to
// cur_line + n - 1 keep copies of their old text, each a line of its own
// (not continued): the old line cur_line keeps its mark. Moves the block, the jump
// mark and the last-edit position with the text.
void open_lines(Editor& ed, int n);

// Whether n more lines fit below the usable line limit, so that opening
// them leaves the reserve above it (the stored block) untouched.
bool has_room_for_lines(const Editor& ed, int n);

// Removes lines cur_line to cur_line + n - 1, moving the block with the
// text below.
void close_lines(Editor& ed, int n);

// Keeps the last-edit position, the jump mark and the block inside the
// document after lines were removed: a place on a line that is gone goes
// to the end of the last line, a block past the end is cut or dropped.
void keep_places_in_document(Editor& ed);

// Removes the marked block's lines (cur_line = block_start, n its line
// count), taking its braces and environments out of the balance counters.
// The caller clears the block afterwards.
void delete_block_lines(Editor& ed, int n);
