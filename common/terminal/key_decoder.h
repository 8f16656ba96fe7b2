// Turns the bytes a terminal sends for keys into the codes of the PC
// keyboard: a character code 1-255, or 0 followed by a scan code.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>
#include "common/encodings/text_encoding.h"

class KeyDecoder {
 public:
  // Takes the next bytes from the terminal and returns the codes of the keys
  // they complete. An unfinished sequence is kept for the next call.
  std::vector<uint8_t> feed(std::string_view bytes);

  // Whether an unfinished sequence waits for more bytes; the reader then
  // waits only a short while (about 25 ms) before calling time_out().
  bool pending() const { return !buf_.empty() || overlong_ != Overlong::None; }

  // Nothing more came in time: a lone ESC is the Esc key, ESC O is Alt+O,
  // any other unfinished sequence is dropped.
  std::vector<uint8_t> time_out();

  // Characters the code page lacks that these stand-ins hold are typed as
  // their stand-ins; any other such character is the key scan::kForeign,
  // whose character take_foreign() then gives.
  void set_stand_ins(const StandIns* stand_ins) { stand_ins_ = stand_ins; }
  char32_t take_foreign();

  // Where an over-long sequence, already dropped, is still being swallowed.
  enum class Overlong { None, Parameters, Intermediates, ShiftParameters };

 private:
  void decode(std::vector<uint8_t>& out);
  size_t swallow_overlong(std::string_view s, size_t pos);
  std::string buf_;
  std::deque<char32_t> foreign_;
  Overlong overlong_ = Overlong::None;
  const StandIns* stand_ins_ = nullptr;
};
