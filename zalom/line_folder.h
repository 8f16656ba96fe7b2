// Folding the lines of a text so that none reaches 80 characters: the pure
// break rule and a streaming folder that holds only the current line.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "byte_marks.h"
#include "common/base/fold_break.h"

// Receives the folder's output.
class LineSink {
 public:
  virtual ~LineSink() = default;
  // One output line, without its line end; it may point into the input.
  virtual void line(std::string_view text) = 0;
};

// Folds a byte stream fed in pieces of any size. CR LF, CR and a lone LF
// end a line; a tab becomes blanks up to the next multiple of 8; other
// codes below 32 are dropped; every other byte stays. A line broken inside
// a comment goes on as a comment.
// A line end always produces a line (an empty one too); at the end of the
// input a non-empty rest becomes the last line. Of a UTF-8 text the width
// counts characters, each kept whole, so that a line is folded exactly
// when the editor would find it too long.
class LineFolder {
 public:
  explicit LineFolder(LineSink& sink, bool utf8 = false) : sink_(sink), utf8_(utf8) {}

  void feed(std::string_view bytes);
  // Ends the input: passes on the unterminated last line, if any.
  void finish();
  // After finish(): whether the input's last line had a line end (or there
  // was no line at all).
  bool last_line_ended() const { return last_line_ended_; }
  // The breaks made so far.
  long breaks() const { return breaks_; }

 private:
  size_t feed_utf8_directly(std::string_view piece, size_t from);
  size_t blank_break(size_t from, size_t start40, size_t start79) const;
  static size_t utf8_break(const char* p, size_t start80);
  void append(const char* text, size_t n);
  void append_tab();
  void continue_comment();
  void append_utf8(const char* text, size_t n);
  void fold();
  void fold_utf8();
  void end_line();

  LineSink& sink_;
  const bool utf8_;
  // A UTF-8 character takes up to 4 bytes.
  std::array<char, kFoldWidth * 4> buf_{};
  size_t len_ = 0;                             // bytes
  size_t chars_ = 0;                           // characters, of a UTF-8 text
  std::array<uint16_t, kFoldWidth> starts_{};  // where each of them starts
  bool after_cr_ = false;                      // the LF of a CR LF pair is not a line end
  bool last_line_ended_ = true;
  long breaks_ = 0;
  ByteMarks marks_;  // of the piece being fed, of a UTF-8 text
};
