// Turns the bytes a terminal sends for keys into the codes of the PC
// keyboard: a character code 1-255, or 0 followed by a scan code.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KeyDecoder {
 public:
  // Takes the next bytes from the terminal and returns the codes of the keys
  // they complete. An unfinished sequence is kept for the next call.
  std::vector<uint8_t> feed(std::string_view bytes);

  // Whether an unfinished sequence waits for more bytes; the reader then
  // waits only a short while (about 25 ms) before calling time_out().
  bool pending() const { return !buf_.empty(); }

  // Nothing more came in time: a lone ESC is the Esc key, ESC O is Alt+O,
  // any other unfinished sequence is dropped.
  std::vector<uint8_t> time_out();

 private:
  void decode(std::vector<uint8_t>& out);
  std::string buf_;
};
