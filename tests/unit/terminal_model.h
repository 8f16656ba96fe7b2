// A small model of an 80 x 25 terminal that keeps what it is sent: the
// sequences the presenter may use and nothing else (anything unknown fails
// the test). It behaves as xterm, tmux and the Linux console do: the cursor
// waits to wrap after the last column, erased cells take the current
// background, line insert and delete act inside the scroll region.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "common/encodings/codepage.h"
#include "common/terminal/presenter.h"
#include "common/terminal/screen.h"

// Replays a byte stream on a grid of cells so that a test can compare the result with the screen
// it expects. feed() sorts the bytes into control codes, control sequences and UTF-8 characters,
// and each of these changes the shared cells, cursor, scroll margins or current colours. That
// state carries over from one feed() to the next, but a character or control sequence must arrive
// whole within a single call. Columns and rows count from 1, as in the sequences themselves.
struct ModelCell {
  char32_t ch = U'?';  // never drawn: neither a blank nor any colour
  int fg = -1, bg = -1;
  bool blink = false;
};

class TerminalModel {
 public:
  static constexpr int kCols = 80, kRows = 25;

  void feed(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
      const unsigned char b = uint8_t(bytes[i]);
      if (b == 0x1b) {
        i = control_sequence(bytes, i);
      } else if (b == '\r') {
        col_ = 1, wrap_ = false, ++i;
      } else if (b == '\n') {
        line_feed(), ++i;
      } else if (b == '\b') {
        col_ = std::max(1, col_ - 1), wrap_ = false, ++i;
      } else if (b < 0x20) {
        ADD_FAILURE() << "control code " << int(b);
        ++i;
      } else {
        char32_t c;
        const size_t n = codepage::decode_utf8(bytes, i, c);
        // The rest of the bytes is dropped here, since without a length the next character's start
        // is unknown.
        if (n == 0) {
          ADD_FAILURE() << "cut UTF-8 sequence";
          return;
        }
        print(c);
        i += n;
      }
    }
  }

  const ModelCell& at(int col, int row) const { return cells_[size_t((row - 1) * kCols + col - 1)]; }
  // The window's title, and how many times one was sent.
  const std::string& title() const { return title_; }
  int titles() const { return titles_; }
  int col() const { return col_; }
  int row() const { return row_; }

  // The first place where the terminal does not look as `expected` does,
  // "" when none.
  std::string difference(const std::array<ModelCell, kCols * kRows>& expected, int col, int row) const {
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c) {
        const ModelCell& want = expected[size_t((r - 1) * kCols + c - 1)];
        if (!look_same(at(c, r), want))
          return "cell " + std::to_string(c) + "," + std::to_string(r) + ": '" + glyph(at(c, r)) + "' fg " +
                 std::to_string(at(c, r).fg) + " bg " + std::to_string(at(c, r).bg) + " instead of '" + glyph(want) +
                 "' fg " + std::to_string(want.fg) + " bg " + std::to_string(want.bg);
      }
    // Checked after the cells, so a wrong cell is reported in preference to a wrong cursor.
    if (col_ != col || row_ != row) return "cursor";
    return "";
  }

 private:
  static std::string glyph(const ModelCell& c) {
    std::string s;
    codepage::append_utf8(s, c.ch);
    return s;
  }
  static bool look_same(const ModelCell& a, const ModelCell& b) {
    if (a.ch != b.ch || a.bg != b.bg) return false;
    // A blank shows only its background, so its foreground and blink may differ.
    return a.ch == U' ' || (a.fg == b.fg && a.blink == b.blink);
  }
  ModelCell& cell(int col, int row) { return cells_[size_t((row - 1) * kCols + col - 1)]; }
  ModelCell blank() const { return ModelCell{U' ', -1, bg_, false}; }

  void print(char32_t c) {
    // The wrap is carried out only when another character comes. Filling column 80 of row 25
    // therefore scrolls nothing; the next character does.
    if (wrap_) {
      col_ = 1;
      line_feed();
    }
    cell(col_, row_) = ModelCell{c, fg_, bg_, blink_};
    if (col_ < kCols)
      ++col_;
    else
      wrap_ = true;
  }

  void line_feed() {
    wrap_ = false;
    // Only the bottom margin scrolls. Below the region the cursor moves down as far as row 25 and
    // then stays; the column is kept in every case.
    if (row_ == bottom_)
      delete_lines(top_, 1);
    else if (row_ < kRows)
      ++row_;
  }

  // Lines from `row` to the bottom margin move up by n; blanks come in.
  void delete_lines(int row, int n) {
    // Goes downwards so that each source row is read before it is overwritten. With bottom 25, row
    // 5 and n 2, row 5 takes row 7, row 23 takes row 25, and rows 24 and 25 become blank.
    for (int r = row; r <= bottom_; ++r)
      for (int c = 1; c <= kCols; ++c) cell(c, r) = r + n <= bottom_ ? cell(c, r + n) : blank();
  }
  void insert_lines(int row, int n) {
    // Goes upwards for the same reason: with row 5 and n 2, row 25 takes row 23, row 7 takes row
    // 5, and rows 6 and 5 become blank.
    for (int r = bottom_; r >= row; --r)
      for (int c = 1; c <= kCols; ++c) cell(c, r) = r - n >= row ? cell(c, r - n) : blank();
  }

  // OSC 2 ("ESC ] 2 ; TITLE" and BEL): the window's title.
  size_t title_sequence(std::string_view s, size_t i) {
    const size_t end = s.find('\a', i);
    if (s.substr(i, 4) != "\x1b]2;" || end == std::string_view::npos) {
      ADD_FAILURE() << "an operating system command other than the title";
      return s.size();
    }
    title_ = std::string(s.substr(i + 4, end - i - 4));
    ++titles_;
    return end + 1;
  }

  size_t control_sequence(std::string_view s, size_t i) {
    if (i + 1 < s.size() && s[i + 1] == ']') return title_sequence(s, i);
    if (i + 1 >= s.size() || s[i + 1] != '[') {
      ADD_FAILURE() << "escape sequence other than CSI";
      return s.size();
    }
    size_t j = i + 2;
    std::vector<int> p;
    std::string digits;
    while (j < s.size() && (std::isdigit(uint8_t(s[j])) || s[j] == ';')) {
      if (s[j] == ';') {
        p.push_back(digits.empty() ? 0 : std::stoi(digits));
        digits.clear();
      } else {
        digits += s[j];
      }
      ++j;
    }
    if (!digits.empty() || !p.empty()) p.push_back(digits.empty() ? 0 : std::stoi(digits));
    if (j >= s.size()) {
      ADD_FAILURE() << "cut control sequence";
      return s.size();
    }
    auto arg = [&](size_t k, int def) { return k < p.size() && p[k] != 0 ? p[k] : def; };
    const char final = s[j];
    const bool inside = row_ >= top_ && row_ <= bottom_;
    switch (final) {
      case 'H': row_ = std::clamp(arg(0, 1), 1, kRows), col_ = std::clamp(arg(1, 1), 1, kCols), wrap_ = false; break;
      case 'A': row_ = std::max(1, row_ - arg(0, 1)), wrap_ = false; break;
      case 'B': row_ = std::min(kRows, row_ + arg(0, 1)), wrap_ = false; break;
      case 'C': col_ = std::min(kCols, col_ + arg(0, 1)), wrap_ = false; break;
      case 'm': select_graphics(p); break;
      case 'K':
        if (arg(0, 0) != 0) ADD_FAILURE() << "erase other than to the end of the row";
        for (int c = col_; c <= kCols; ++c) cell(c, row_) = blank();
        break;
      case 'r':
        top_ = arg(0, 1), bottom_ = arg(1, kRows);
        if (top_ >= bottom_) ADD_FAILURE() << "bad scroll region";
        row_ = col_ = 1, wrap_ = false;
        break;
      case 'L':
      case 'M':
        if (!inside) ADD_FAILURE() << "line insert or delete outside the scroll region";
        if (final == 'L')
          insert_lines(row_, arg(0, 1));
        else
          delete_lines(row_, arg(0, 1));
        col_ = 1, wrap_ = false;
        break;
      default: ADD_FAILURE() << "control sequence ending in " << final;
    }
    return j + 1;
  }

  void select_graphics(const std::vector<int>& p) {
    if (p.empty()) fg_ = bg_ = -1, blink_ = false;
    for (int v : p) {
      if (v == 0)
        fg_ = bg_ = -1, blink_ = false;
      else if (v == 5)
        blink_ = true;
      else if (v == 25)
        blink_ = false;
      else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97))
        fg_ = v;
      else if (v >= 40 && v <= 47)
        bg_ = v;
      else
        ADD_FAILURE() << "SGR " << v;
    }
  }

  std::array<ModelCell, kCols * kRows> cells_{};
  int col_ = 1, row_ = 1, top_ = 1, bottom_ = kRows;
  bool wrap_ = false;
  int fg_ = -1, bg_ = -1;
  bool blink_ = false;
  std::string title_;
  int titles_ = 0;
};

// A presenter whose output goes to a terminal model, checked after every
// presentation against the screen itself: each written cell's glyph and
// colours (by the PC-to-ANSI colour table, written out here again), the
// cells never written as the terminal had them, and the cursor.
struct ModelledTerminal {
  Presenter presenter;
  TerminalModel terminal;
  std::string sent;

  static ModelCell expected(const Cell& c) {
    static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int fg = c.attr & 0x0F;
    return ModelCell{codepage::glyph(c.ch), (fg < 8 ? 30 : 90) + kAnsi[fg % 8], 40 + kAnsi[(c.attr >> 4) & 7],
                     (c.attr & 0x80) != 0};
  }

  // Presents the screen; "" when the terminal then looks as the screen
  // does, else where it differs.
  std::string show(const Screen& screen) {
    sent = presenter.present(screen);
    terminal.feed(sent);
    std::array<ModelCell, TerminalModel::kCols * TerminalModel::kRows> want{};
    for (int r = 1; r <= Screen::kRows; ++r)
      for (int c = 1; c <= Screen::kCols; ++c)
        if (screen.written(c, r)) want[size_t((r - 1) * Screen::kCols + c - 1)] = expected(screen.cell(c, r));
    return terminal.difference(want, screen.cursor_col(), screen.cursor_row());
  }
};
