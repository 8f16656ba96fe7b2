#include "key_decoder.h"

#include "common/base/number_field.h"
#include "common/encodings/codepage.h"
#include "key_source.h"

#include <algorithm>
#include <optional>

namespace {

// A control sequence without its final byte after this many bytes is
// garbage, not a key still arriving.
constexpr size_t kMaxSequence = 32;

using Codes = std::vector<uint8_t>;

// The outcome of decoding the front of the input: how many bytes the key
// took (0 while it is unfinished) and its codes (none for a dropped key).
struct Step {
  size_t length = 0;
  Codes codes;
  KeyDecoder::Overlong overlong = KeyDecoder::Overlong::None;  // the rest is still to be swallowed
  char32_t foreign = 0;                                        // the character of a scan::kForeign key
};

// The scan codes of one extended key, plain and with Shift, Ctrl and Alt;
// 0 where the PC keyboard gives no code for the combination.
struct ExtendedKey {
  uint8_t plain, shift, ctrl, alt;
};

ExtendedKey function_key(int n) { return {scan::f(n), scan::shift_f(n), scan::ctrl_f(n), scan::alt_f(n)}; }

// Cursor keys: Shift leaves them as they are, as on the PC.
constexpr ExtendedKey kUp{scan::kUp, scan::kUp, 0, 0};
constexpr ExtendedKey kDown{scan::kDown, scan::kDown, 0, 0};
constexpr ExtendedKey kLeft{scan::kLeft, scan::kLeft, scan::kCtrlLeft, 0};
constexpr ExtendedKey kRight{scan::kRight, scan::kRight, scan::kCtrlRight, 0};
constexpr ExtendedKey kHome{scan::kHome, scan::kHome, scan::kCtrlHome, 0};
constexpr ExtendedKey kEnd{scan::kEnd, scan::kEnd, scan::kCtrlEnd, 0};
constexpr ExtendedKey kPgUp{scan::kPgUp, scan::kPgUp, scan::kCtrlPgUp, 0};
constexpr ExtendedKey kPgDn{scan::kPgDn, scan::kPgDn, scan::kCtrlPgDn, 0};
constexpr ExtendedKey kIns{scan::kIns, scan::kIns, 0, 0};
constexpr ExtendedKey kDel{scan::kDel, scan::kDel, 0, 0};
constexpr ExtendedKey kNone{0, 0, 0, 0};

// The codes of an extended key under a terminal modifier parameter
// (1 none, then 1 + a bit sum of 1 Shift, 2 Alt, 4 Ctrl). Alt wins over
// Ctrl and Ctrl over Shift, as in the PC keyboard's own translation.
Codes with_modifier(const ExtendedKey& key, int modifier) {
  if (modifier < 1 || modifier > 16) return {};
  const int bits = modifier - 1;
  const uint8_t code = bits & 2 ? key.alt : bits & 4 ? key.ctrl : bits & 1 ? key.shift : key.plain;
  if (code == 0) return {};
  return {0, code};
}

// The key of a final letter that both ESC [ and ESC O use.
ExtendedKey letter_key(char final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P': return function_key(1);
    case 'Q': return function_key(2);
    case 'R': return function_key(3);
    case 'S': return function_key(4);
    default: return kNone;
  }
}

// The key of ESC [ n ~.
ExtendedKey tilde_key(int n) {
  switch (n) {
    case 1:
    case 7: return kHome;
    case 4:
    case 8: return kEnd;
    case 2: return kIns;
    case 3: return kDel;
    case 5: return kPgUp;
    case 6: return kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return function_key(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return function_key(n - 11);
    case 23: return {scan::kF11, scan::kShiftF11, scan::kCtrlF11, scan::kAltF11};
    case 24: return {scan::kF12, scan::kShiftF12, scan::kCtrlF12, scan::kAltF12};
    default: return kNone;
  }
}

// Splits "n;m" into numbers; false for anything else (private markers,
// sub-parameters, more than two numbers). Empty numbers default to 1.
bool parse_parameters(std::string_view text, int& n, int& m) {
  int values[2] = {1, 1};
  int count = 0;
  size_t start = 0;
  while (true) {
    const size_t end = std::min(text.find(';', start), text.size());
    if (count == 2) return false;
    const std::string_view part = text.substr(start, end - start);
    if (part.size() > 3) return false;
    if (!part.empty()) {
      const std::optional<long> value = digits_value(part);
      if (!value) return false;
      values[count] = int(*value);
    }
    ++count;
    if (end == text.size()) break;
    start = end + 1;
  }
  n = values[0];
  m = values[1];
  return true;
}

// A key that a terminal reports with its modifiers when asked to, as
// "CSI code ; modifier u" (kitty, foot, WezTerm) or xterm's
// "CSI 27 ; modifier ; code ~": Ctrl+Enter is Ctrl+Enter (10), the other
// keys come as they would without the report.
Codes modified_key(int code, int modifier) {
  const int bits = modifier - 1;
  const bool alt = bits & 2, ctrl = bits & 4;
  if (code == ascii::kEnter) return {uint8_t(ctrl ? ascii::kCtrlEnter : ascii::kEnter)};
  if (code == ascii::kTab || code == ascii::kEsc) return {uint8_t(code)};
  if (code == 127 || code == ascii::kBackspace) return {ascii::kBackspace};
  if (code < 32 || code > 126) return {};
  const char c = char(code);
  if (alt && ascii::is_letter(c)) return {0, scan::alt_letter(c)};
  if (ctrl && ascii::is_letter(c)) return {uint8_t(c & 0x1F)};
  if ((bits & 1) && c >= 'a' && c <= 'z') return {uint8_t(c - 32)};
  return {uint8_t(c)};
}

// The numbers of a report of a modified key: "code;modifier" before "u",
// "27;modifier;code" before "~".
std::optional<Codes> reported_key(std::string_view parameters, char final) {
  std::vector<int> numbers;
  for (size_t at = 0; at <= parameters.size() && numbers.size() < 4;) {
    const size_t end = std::min(parameters.find(';', at), parameters.size());
    const std::optional<long> value = digits_value(parameters.substr(at, end - at));
    if (!value || *value > 0x10FFFF) return std::nullopt;
    numbers.push_back(int(*value));
    at = end + 1;
  }
  if (final == 'u' && numbers.size() <= 2) return modified_key(numbers[0], numbers.size() == 2 ? numbers[1] : 1);
  if (final == '~' && numbers.size() == 3 && numbers[0] == 27) return modified_key(numbers[2], numbers[1]);
  return std::nullopt;
}

bool parameter_byte(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool intermediate_byte(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool final_byte(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// ESC [ ...: an xterm-style key, or the Linux console's ESC [ [ A..E.
Step control_sequence(std::string_view s) {
  if (s.size() < 3) return {};
  if (s[2] == '[') {
    if (s.size() < 4) return {};
    if (s[3] >= 'A' && s[3] <= 'E') return {4, {0, scan::f(s[3] - 'A' + 1)}};
    return {4, {}};
  }
  size_t i = 2;
  while (i < s.size() && i < kMaxSequence && parameter_byte(uint8_t(s[i]))) ++i;
  const size_t parameters_end = i;
  while (i < s.size() && i < kMaxSequence && intermediate_byte(uint8_t(s[i]))) ++i;
  // A sequence this long is garbage: what has come is dropped at once and
  // the rest is swallowed as it arrives, whichever way it is split.
  if (i == kMaxSequence)
    return {i, {}, i == parameters_end ? KeyDecoder::Overlong::Parameters : KeyDecoder::Overlong::Intermediates};
  if (i == s.size()) return {};
  // A byte that cannot be part of the sequence ends it; it is read anew.
  if (!final_byte(uint8_t(s[i]))) return {i, {}};
  const char final = s[i];
  if (i == parameters_end && (final == 'u' || final == '~'))
    if (const std::optional<Codes> key = reported_key(s.substr(2, parameters_end - 2), final)) return {i + 1, *key};
  int n = 1, m = 1;
  if (i != parameters_end || !parse_parameters(s.substr(2, parameters_end - 2), n, m)) return {i + 1, {}};
  if (final == '~' && (n == 200 || n == 201) && m == 1)
    return {i + 1, {0, n == 200 ? scan::kPasteStart : scan::kPasteEnd}};
  if (final == '~') return {i + 1, with_modifier(tilde_key(n), m)};
  if (final == 'Z') return {i + 1, {0, 15}};  // Shift+Tab
  if (n != 1) return {i + 1, {}};
  return {i + 1, with_modifier(letter_key(final), m)};
}

// ESC O ...: cursor and F1-F4 keys in the terminal's application mode,
// perhaps with a modifier ("ESC O 5 P"); ESC O with anything else after it
// is Alt+O followed by that.
Step single_shift(std::string_view s) {
  if (s.size() < 3) return {};
  size_t i = 2;
  while (i < s.size() && i < kMaxSequence && parameter_byte(uint8_t(s[i]))) ++i;
  if (i == kMaxSequence) return {i, {}, KeyDecoder::Overlong::ShiftParameters};
  if (i == s.size()) return {};
  if (!final_byte(uint8_t(s[i]))) return {2, {0, scan::alt_letter('o')}};
  const std::string_view parameters = s.substr(2, i - 2);
  int n = 1, m = 1;
  if (!parse_parameters(parameters, n, m)) return {i + 1, {}};
  // A lone number is the modifier itself.
  const int modifier = parameters.find(';') == std::string_view::npos ? n : m;
  return {i + 1, with_modifier(letter_key(s[i]), modifier)};
}

// A UTF-8 character at s[pos]: its byte in the code page (or its stand-in
// in the document), or nothing.
Step character(std::string_view s, size_t pos, const StandIns* stand_ins = nullptr) {
  char32_t c;
  const size_t length = codepage::decode_utf8(s, pos, c);
  if (length == 0) return {};
  int byte = codepage::from_unicode(c);
  if (byte < 0 && stand_ins != nullptr) byte = stand_ins->byte_for(c);
  // A character the code page lacks is told to the program, which may give
  // it a stand-in; a malformed sequence and overlong forms of ASCII go.
  if (byte < 0 && c >= 0x80 && c != 0xFFFD) return {length, {0, scan::kForeign}, KeyDecoder::Overlong::None, c};
  if (byte < 128) return {length, {}};
  return {length, {uint8_t(byte)}};
}

// ESC and one more byte that starts no sequence: Alt with that key.
Step alt_key(std::string_view s) {
  const auto c = uint8_t(s[1]);
  if (c >= 0x80) {
    // Alt with a national letter gives no code; the whole letter goes.
    char32_t letter;
    const size_t length = codepage::decode_utf8(s, 1, letter);
    if (length == 0) return {};
    return {1 + length, {}};
  }
  if (c < 0x20 || c == 0x7F) return {1, {ascii::kEsc}};  // Esc, then that key
  if (const uint8_t letter = scan::alt_letter(char(c))) return {2, {0, letter}};
  if (c >= '1' && c <= '9') return {2, {0, uint8_t(scan::kAlt1 + (c - '1'))}};
  if (c == '0') return {2, {0, scan::kAlt0}};
  if (c == '-') return {2, {0, scan::kAltMinus}};
  if (c == '=') return {2, {0, uint8_t(scan::kAltMinus + 1)}};
  return {2, {}};
}

Step decode_one(std::string_view s, const StandIns* stand_ins) {
  const auto b = uint8_t(s[0]);
  if (b >= 0x80) return character(s, 0, stand_ins);
  if (b == 0) return {1, {0, 3}};  // Ctrl+@, as the PC gives it
  if (b == 0x7F) return {1, {ascii::kBackspace}};
  if (b != ascii::kEsc) return {1, {b}};
  if (s.size() < 2) return {};
  if (s[1] == '[') return control_sequence(s);
  if (s[1] == 'O') return single_shift(s);
  if (uint8_t(s[1]) == ascii::kEsc) return {1, {ascii::kEsc}};
  return alt_key(s);
}

}  // namespace

// Swallows the rest of an over-long sequence from s[pos]: parameter and
// intermediate bytes as far as the sequence allows them, then its final
// byte. A byte that cannot continue it ends it and is read anew.
size_t KeyDecoder::swallow_overlong(std::string_view s, size_t pos) {
  while (pos < s.size() && overlong_ != Overlong::None) {
    const auto b = uint8_t(s[pos]);
    if (parameter_byte(b) && overlong_ != Overlong::Intermediates) {
      ++pos;
    } else if (intermediate_byte(b) && overlong_ != Overlong::ShiftParameters) {
      overlong_ = Overlong::Intermediates;
      ++pos;
    } else {
      if (final_byte(b)) ++pos;
      overlong_ = Overlong::None;
    }
  }
  return pos;
}

void KeyDecoder::decode(std::vector<uint8_t>& out) {
  size_t pos = 0;
  while (pos < buf_.size()) {
    if (overlong_ != Overlong::None) {
      pos = swallow_overlong(buf_, pos);
      continue;
    }
    const Step step = decode_one(std::string_view(buf_).substr(pos), stand_ins_);
    if (step.length == 0) break;
    out.insert(out.end(), step.codes.begin(), step.codes.end());
    if (step.foreign != 0) foreign_.push_back(step.foreign);
    pos += step.length;
    overlong_ = step.overlong;
  }
  buf_.erase(0, pos);
}

std::vector<uint8_t> KeyDecoder::feed(std::string_view bytes) {
  buf_.append(bytes);
  std::vector<uint8_t> out;
  decode(out);
  return out;
}

char32_t KeyDecoder::take_foreign() {
  if (foreign_.empty()) return 0;
  const char32_t c = foreign_.front();
  foreign_.pop_front();
  return c;
}

std::vector<uint8_t> KeyDecoder::time_out() {
  std::vector<uint8_t> out;
  if (buf_.size() == 1 && uint8_t(buf_[0]) == ascii::kEsc)
    out = {ascii::kEsc};
  else if (buf_.size() == 2 && uint8_t(buf_[0]) == ascii::kEsc && buf_[1] == 'O')
    out = {0, scan::alt_letter('o')};
  buf_.clear();
  overlong_ = Overlong::None;
  return out;
}
