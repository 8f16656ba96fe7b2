#include "presenter.h"

#include <cstdlib>
#include <cstring>

#include "common/encodings/codepage.h"

namespace {

constexpr int kCols = Screen::kCols;
constexpr int kMaxRows = Screen::kMaxRows;
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// What setting a scroll region, placing the cursor, the line operation and
// resetting the region cost, roughly: a move of rows must save more.
constexpr int kRowMoveCost = 20;
// A blank tail of a row shorter than this is written as blanks, not erased.
constexpr int kShortestErase = 4;

int foreground_sgr(uint8_t attr) {
  const int fg = attr & 0x0F;
  return (fg < 8 ? 30 : 90) + kAnsiColour[fg % 8];
}
int background_sgr(uint8_t attr) { return 40 + kAnsiColour[(attr >> 4) & 0x07]; }
bool blinks(uint8_t attr) { return attr & 0x80; }
uint8_t background(uint8_t attr) { return attr & 0x70; }

int index(int col, int row) { return (row - 1) * kCols + (col - 1); }

static_assert(sizeof(Cell) == 2, "rows of cells are compared as bytes");

// The bytes whose glyph is a blank.
bool is_blank(const Cell& c) { return c.ch == ' ' || c.ch == 0; }

int digits(int n) { return n < 10 ? 1 : n < 100 ? 2 : 3; }

std::string number(int n) { return std::to_string(n); }

// A key that is equal for cells that look the same.
uint32_t look_key(const Cell& c) { return is_blank(c) ? 0x10000u | background(c.attr) : uint32_t(c.ch) << 8 | c.attr; }

}  // namespace

std::string sgr_parameters(uint8_t attr) {
  std::string s = std::to_string(foreground_sgr(attr)) + ";" + std::to_string(background_sgr(attr));
  if (blinks(attr)) s += ";5";
  return s;
}

bool looks_same(const Cell& a, const Cell& b) { return look_key(a) == look_key(b); }

// Rows top..bottom move by `shift` rows: up (lines deleted at the top) when
// positive, down (lines inserted at the top) when negative. `score` is
// roughly the bytes the move saves.
struct Presenter::RowMove {
  int top = 0, bottom = 0, shift = 0;
  int score = 0;
};

void Presenter::invalidate() {
  known_.fill(false);
  forget_cursor();
  attr_known_ = false;
}

// The quick test for the common case: every cell of the row is known and
// equal to the screen's (cells are contiguous, a row at a time).
bool Presenter::row_as_shown(const Screen& screen, int row) const {
  const int i = index(1, row);
  return std::memchr(&known_[size_t(i)], false, kCols) == nullptr &&
         std::memcmp(&screen.cell(1, row), &shown_[size_t(i)], kCols * sizeof(Cell)) == 0;
}

bool Presenter::changed(const Screen& screen, int col, int row) const {
  if (!screen.written(col, row)) return false;
  const int i = index(col, row);
  if (!known_[i]) return true;
  const Cell& now = screen.cell(col, row);
  return !(now == shown_[i]) && !looks_same(now, shown_[i]);
}

// The cheapest of an absolute move and the short relative ones that every
// served terminal knows: CR, CR LF, backspace, cursor up, down and forward.
void Presenter::move_to(std::string& out, int col, int row) {
  if (col == term_col_ && row == term_row_) return;
  std::string best = "\x1b[" +
                     (col == 1 && row == 1 ? std::string()
                      : col == 1           ? number(row)
                                           : number(row) + ";" + number(col)) +
                     "H";
  if (term_row_ > 0) {
    auto by = [](int n, char final) { return "\x1b[" + (n > 1 ? number(n) : std::string()) + final; };
    std::string rel = row < term_row_ ? by(term_row_ - row, 'A') : row > term_row_ ? by(row - term_row_, 'B') : "";
    if (col == 1 && col != term_col_)
      rel += "\r";
    else if (col == term_col_ - 1)
      rel += "\b";
    else if (col > term_col_)
      rel += by(col - term_col_, 'C');
    else if (col < term_col_)
      rel += "\r" + by(col - 1, 'C');
    if (row == term_row_ + 1 && col == 1) rel = "\r\n";
    if (rel.size() < best.size()) best = rel;
  }
  out += best;
  term_col_ = col;
  term_row_ = row;
}

// Sends only the parts of the attribute that differ from the terminal's.
void Presenter::set_attr(std::string& out, uint8_t attr) {
  if (attr_known_ && attr == term_attr_) return;
  std::string params;
  auto add = [&](int p) { params += (params.empty() ? "" : ";") + std::to_string(p); };
  if (!attr_known_) {
    params = "0;" + sgr_parameters(attr);
  } else {
    if ((attr & 0x0F) != (term_attr_ & 0x0F)) add(foreground_sgr(attr));
    if ((attr & 0x70) != (term_attr_ & 0x70)) add(background_sgr(attr));
    if (blinks(attr) != blinks(term_attr_)) add(blinks(attr) ? 5 : 25);
  }
  out += "\x1b[" + params + "m";
  term_attr_ = attr;
  attr_known_ = true;
}

// Writes one cell at the terminal's cursor, which stands on (col, row).
void Presenter::put(std::string& out, int col, int row, const Cell& cell) {
  set_attr(out, cell.attr);
  out += screen_->shown_as(cell.ch);
  const int i = index(col, row);
  shown_[i] = cell;
  known_[i] = true;
  // After the last column the terminal's cursor waits to wrap; where it
  // stands then differs between terminals, so it is placed anew.
  if (col < kCols)
    term_col_ = col + 1;
  else
    forget_cursor();
}

// Finds the run of rows that, moved as a whole, saves the most bytes: rows
// of the screen that equal rows the terminal shows a few rows away. Only
// rows wholly written and wholly known take part, so that no cell the
// program never wrote is moved or erased.
Presenter::RowMove Presenter::best_row_move(const Screen& screen) const {
  const int rows = screen.rows();
  std::array<bool, kMaxRows + 1> new_full{}, old_full{};
  std::array<uint64_t, kMaxRows + 1> new_hash{}, old_hash{};
  std::array<int, kMaxRows + 1> in_place{}, on_blank{};
  for (int r = 1; r <= rows; ++r) {
    new_full[r] = old_full[r] = true;
    uint64_t hn = 1469598103934665603ull, ho = hn;
    for (int c = 1; c <= kCols; ++c) {
      const int i = index(c, r);
      new_full[r] = new_full[r] && screen.written(c, r);
      old_full[r] = old_full[r] && known_[i];
      hn = (hn ^ look_key(screen.cell(c, r))) * 1099511628211ull;
      ho = (ho ^ look_key(shown_[i])) * 1099511628211ull;
      in_place[r] += changed(screen, c, r);
      on_blank[r] += !is_blank(screen.cell(c, r));
    }
    new_hash[r] = hn;
    old_hash[r] = ho;
  }
  auto same_rows = [&](int r, int src) {
    if (!new_full[r] || !old_full[src] || new_hash[r] != old_hash[src]) return false;
    for (int c = 1; c <= kCols; ++c)
      if (!looks_same(screen.cell(c, r), shown_[index(c, src)])) return false;
    return true;
  };
  RowMove best;
  for (int shift = -(rows - 1); shift <= rows - 1; ++shift) {
    if (shift == 0) continue;
    for (int a = 1; a <= rows; ++a) {
      int b = a - 1;
      while (b + 1 <= rows && b + 1 + shift >= 1 && b + 1 + shift <= rows && same_rows(b + 1, b + 1 + shift)) ++b;
      if (b < a) continue;
      const int n = std::abs(shift);
      const int top = shift > 0 ? a : a - n;
      const int bottom = shift > 0 ? b + n : b;
      const int vacated_first = shift > 0 ? b + 1 : top;
      bool erasable = true;
      for (int r = top; r <= bottom; ++r) erasable = erasable && new_full[r];
      if (erasable) {
        int score = -kRowMoveCost;
        for (int r = a; r <= b; ++r) score += in_place[r];
        for (int r = vacated_first; r < vacated_first + n; ++r) score -= on_blank[r] - in_place[r];
        if (score > best.score) best = {top, bottom, shift, score};
      }
      a = b;
    }
  }
  return best;
}

// Moves the rows on the terminal with line delete or insert at the top of
// the region, inside a scroll region unless the region reaches the last
// row, and moves the record of what is shown with them. The rows left
// empty are erased in the background of what comes there.
void Presenter::move_rows(std::string& out, const Screen& screen, const RowMove& m) {
  const int n = std::abs(m.shift);
  const int vacated_first = m.shift > 0 ? m.bottom - n + 1 : m.top;
  // Only the background matters for the erased rows.
  const uint8_t erase_attr = screen.cell(kCols, vacated_first).attr;
  set_attr(out, attr_known_ ? uint8_t((term_attr_ & 0x8F) | background(erase_attr)) : erase_attr);
  const bool region = m.bottom < screen.rows();
  if (region) {
    out += "\x1b[" + number(m.top) + ";" + number(m.bottom) + "r";
    forget_cursor();
  }
  move_to(out, 1, m.top);
  out += "\x1b[" + (n > 1 ? number(n) : std::string()) + (m.shift > 0 ? "M" : "L");
  if (region) out += "\x1b[r";
  forget_cursor();

  auto copy_row = [&](int to, int from) {
    for (int c = 1; c <= kCols; ++c) {
      shown_[index(c, to)] = shown_[index(c, from)];
      known_[index(c, to)] = known_[index(c, from)];
    }
  };
  if (m.shift > 0) {
    for (int r = m.top; r + n <= m.bottom; ++r) copy_row(r, r + n);
  } else {
    for (int r = m.bottom; r - n >= m.top; --r) copy_row(r, r - n);
  }
  for (int r = vacated_first; r < vacated_first + n; ++r)
    for (int c = 1; c <= kCols; ++c) {
      shown_[index(c, r)] = Cell{' ', term_attr_};
      known_[index(c, r)] = true;
    }
}

// Sends the changed cells of one row, left to right. A short gap of
// unchanged cells is sent again when that is cheaper than moving over it;
// a changed blank tail of the row is erased to the end of the row.
void Presenter::update_row(std::string& out, const Screen& screen, int row) {
  if (row_as_shown(screen, row)) return;
  int first = 0;
  for (int c = 1; c <= kCols && !first; ++c)
    if (changed(screen, c, row)) first = c;
  if (!first) return;

  // The tail of written blanks on one background, from the first changed
  // cell in it.
  int erase_from = kCols + 1, erased_changes = 0;
  const Cell& last = screen.cell(kCols, row);
  for (int c = kCols; c >= 1; --c) {
    const Cell& cell = screen.cell(c, row);
    if (!screen.written(c, row) || !is_blank(cell) || background(cell.attr) != background(last.attr)) break;
    if (changed(screen, c, row)) {
      erase_from = c;
      ++erased_changes;
    }
  }
  if (erased_changes < kShortestErase) erase_from = kCols + 1;

  for (int c = first; c < erase_from; ++c) {
    if (!changed(screen, c, row)) continue;
    if (term_row_ == row && term_col_ > 0 && term_col_ < c) {
      // The unchanged cells between are sent again when they are fewer
      // bytes than the move and need no change of colours; cells the
      // program never wrote are never sent.
      const size_t move_cost = 3 + (c - term_col_ > 1 ? size_t(digits(c - term_col_)) : 0);
      size_t gap_bytes = 0;
      bool plain = attr_known_;
      for (int g = term_col_; g < c && plain && gap_bytes <= move_cost; ++g) {
        const Cell& cell = screen.cell(g, row);
        plain = screen.written(g, row) &&
                (cell.attr == term_attr_ || (is_blank(cell) && background(cell.attr) == background(term_attr_)));
        gap_bytes += screen.shown_as(cell.ch).size();
      }
      if (plain && gap_bytes <= move_cost) {
        for (int g = term_col_; g < c; ++g) put(out, g, row, Cell{screen.cell(g, row).ch, term_attr_});
      }
    }
    move_to(out, c, row);
    put(out, c, row, screen.cell(c, row));
  }
  if (erase_from <= kCols) {
    move_to(out, erase_from, row);
    set_attr(out, screen.cell(erase_from, row).attr);
    out += "\x1b[K";
    for (int c = erase_from; c <= kCols; ++c) {
      shown_[index(c, row)] = Cell{' ', term_attr_};
      known_[index(c, row)] = true;
    }
  }
}

namespace {

// The window's title (OSC 2); a control character in it (a file's name may
// hold one) would end it early or command the terminal: it goes as "?".
void append_title(std::string& out, std::string_view title) {
  out += "\x1b]2;";
  for (const char c : title) out += uint8_t(c) < 0x20 || c == 0x7f ? '?' : c;
  out += '\a';
}

}  // namespace

std::string Presenter::present(const Screen& screen) {
  screen_ = &screen;
  // Bytes shown otherwise than before: every cell is sent again.
  if (screen.shown_as_version() != shown_as_version_) {
    shown_as_version_ = screen.shown_as_version();
    invalidate();
  }
  std::string out;
  if (screen.title() != title_sent_) {
    title_sent_ = screen.title();
    append_title(out, title_sent_);
  }
  // Moving rows pays only when several rows changed; typing changes one.
  int changed_rows = 0;
  for (int row = 1; row <= screen.rows() && changed_rows < 2; ++row) {
    if (row_as_shown(screen, row)) continue;
    for (int col = 1; col <= kCols; ++col)
      if (changed(screen, col, row)) {
        ++changed_rows;
        break;
      }
  }
  // A few moves at most: one is the usual case (a line deleted, opened or
  // scrolled in).
  for (int i = 0; i < 4 && changed_rows >= 2; ++i) {
    const RowMove m = best_row_move(screen);
    if (m.score <= 0) break;
    move_rows(out, screen, m);
  }
  // The cursor's row comes last, so that the cursor is near its place.
  for (int row = 1; row <= screen.rows(); ++row)
    if (row != screen.cursor_row()) update_row(out, screen, row);
  update_row(out, screen, screen.cursor_row());
  move_to(out, screen.cursor_col(), screen.cursor_row());
  return out;
}
