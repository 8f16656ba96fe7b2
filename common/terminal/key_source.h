// Where keys come from: the codes of the PC keyboard, a character code
// 1-255, or 0 followed by a scan code.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include "common/base/ascii.h"
#include "common/hand_over/source_places.h"

struct StandIns;

namespace scan {
// Scan codes of the extended keys.
constexpr uint8_t kF1 = 59, kF10 = 68;
constexpr uint8_t kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104;
constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77;
constexpr uint8_t kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
constexpr uint8_t kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118;
constexpr uint8_t kCtrlHome = 119, kCtrlPgUp = 132;
constexpr uint8_t kAlt1 = 120, kAlt0 = 129, kAltMinus = 130;
// F11 and F12 of the AT keyboard, plain and with Shift, Ctrl and Alt.
constexpr uint8_t kF11 = 133, kF12 = 134, kShiftF11 = 135, kShiftF12 = 136;
constexpr uint8_t kCtrlF11 = 137, kCtrlF12 = 138, kAltF11 = 139, kAltF12 = 140;
// No keys of the PC: where the terminal's pasted text begins and ends.
// The codes between them are the text, line ends as Enter.
constexpr uint8_t kPasteStart = 0xF0, kPasteEnd = 0xF1;
// A character the code page lacks, which no stand-in holds yet: the key
// source's take_foreign() gives it.
constexpr uint8_t kForeign = 0xF2;
// A place of the source sent to the session (inverse search from a PDF
// viewer): the key source's take_place() gives it.
constexpr uint8_t kPlace = 0xF3;
// The terminal's window changed its number of rows: the screen has them
// now, and the program draws it anew.
constexpr uint8_t kResize = 0xF4;

// F1-F10 and their Shift, Ctrl and Alt forms: n is 1-10.
constexpr uint8_t f(int n) { return uint8_t(kF1 + n - 1); }
constexpr uint8_t shift_f(int n) { return uint8_t(kShiftF1 + n - 1); }
constexpr uint8_t ctrl_f(int n) { return uint8_t(kCtrlF1 + n - 1); }
constexpr uint8_t alt_f(int n) { return uint8_t(kAltF1 + n - 1); }

// The Alt scan code of a letter, 0 when c is not a letter.
uint8_t alt_letter(char c);
}  // namespace scan

struct Key {
  uint8_t ch = 0;    // character code, 0 for an extended key
  uint8_t scan = 0;  // scan code of an extended key
  bool extended() const { return ch == 0; }
};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // The next code: a character, or 0 with the scan code as the next code.
  virtual uint8_t read_code() = 0;
  // Whether another key has already come in, so that reading it will not
  // wait (keys typed ahead, a paste). A source that cannot tell says no.
  virtual bool key_waiting() { return false; }
  // The document's stand-ins (characters the code page lacks, each held by
  // a byte): a source of typed characters gives such a character as its
  // stand-in. nullptr: none.
  virtual void set_stand_ins(const StandIns*) {}
  // The character of the last scan::kForeign key read; 0 when there is none.
  virtual char32_t take_foreign() { return 0; }
  // The place of the last scan::kPlace key read; nothing when there is none.
  virtual std::optional<SourcePlace> take_place() { return std::nullopt; }
};

// Reads one whole key (an extended key's two codes together).
Key read_key(KeySource& keys);

// No key will come any more: the input ended (end of file, the terminal
// gone) or the program was asked to end (`signal`: SIGHUP, SIGTERM, ...).
// A program may put in `farewell` what is to be told on standard error once
// the terminal is restored (where it saved the user's text).
struct InputClosed : std::runtime_error {
  explicit InputClosed(int signal_ = 0) : std::runtime_error("keyboard input closed"), signal(signal_) {}
  int signal;
  std::string farewell;
};

// Thrown by a scripted key source that has run out of keys.
struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("no more keys") {}
};
