/*
 * Turns a readable key script into the PC key codes that a program reads from its keyboard, one
 * byte at a time. Plain text goes through the code page and bracketed names through a lookup, and
 * both end up in one code list in script order. ScriptedKeys parses its script when the codes are
 * first asked for and then hands them out by position. Characters that have no byte travel beside
 * the codes in a second queue, which the reader must take from in step with the codes.
 */
#include "tests/support/scripted_keys.h"

#include <map>
#include <stdexcept>

#include "common/encodings/codepage.h"
#include "common/encodings/text_encoding.h"

namespace {

// Codes of one bracketed key name; empty when the name is unknown.
std::vector<uint8_t> named_key(const std::string& name) {
  static const std::map<std::string, std::vector<uint8_t>> kNames = {
      {"Enter", {13}},
      {"Esc", {27}},
      {"Tab", {9}},
      {"BS", {8}},
      {"Space", {32}},
      {"lt", {'<'}},
      {"C-Enter", {10}},
      {"C-\\", {28}},
      {"Del", {0, scan::kDel}},
      {"Ins", {0, scan::kIns}},
      {"Paste", {0, scan::kPasteStart}},
      {"/Paste", {0, scan::kPasteEnd}},
      {"Up", {0, scan::kUp}},
      {"Down", {0, scan::kDown}},
      {"Left", {0, scan::kLeft}},
      {"Right", {0, scan::kRight}},
      {"Home", {0, scan::kHome}},
      {"End", {0, scan::kEnd}},
      {"PgUp", {0, scan::kPgUp}},
      {"PgDn", {0, scan::kPgDn}},
      {"C-Left", {0, scan::kCtrlLeft}},
      {"C-Right", {0, scan::kCtrlRight}},
      {"C-Home", {0, scan::kCtrlHome}},
      {"C-End", {0, scan::kCtrlEnd}},
      {"C-PgUp", {0, scan::kCtrlPgUp}},
      {"C-PgDn", {0, scan::kCtrlPgDn}},
      {"A--", {0, scan::kAltMinus}},
      {"A-0", {0, scan::kAlt0}},
  };
  // The fixed names go first, so whatever is computed below applies only to names that the table
  // lacks.
  if (auto it = kNames.find(name); it != kNames.end()) return it->second;

  // F1-F10 with an optional S-, C- or A- prefix.
  std::string rest = name;
  uint8_t base = scan::kF1;
  if (rest.size() > 2 && rest[1] == '-' && (rest[0] == 'S' || rest[0] == 'C' || rest[0] == 'A')) {
    base = rest[0] == 'S' ? scan::kShiftF1 : rest[0] == 'C' ? scan::kCtrlF1 : scan::kAltF1;
    rest = rest.substr(2);
  }
  // The digit test keeps std::stoi from meeting other characters. A-F is left with only "F" here,
  // fails the length test and goes on to the Alt letters, which is why the prefix is cut from a
  // copy and not from name.
  if (rest.size() >= 2 && rest[0] == 'F' && rest.find_first_not_of("0123456789", 1) == std::string::npos) {
    const int n = std::stoi(rest.substr(1));
    // The codes of F1 to F10 are consecutive in each form: S-F3 gives 0 and kShiftF1 + 2.
    if (n >= 1 && n <= 10) return {0, uint8_t(base + n - 1)};
    // F11 and F12 of the AT keyboard follow each other in each form.
    const uint8_t at_base = base == scan::kF1        ? scan::kF11
                            : base == scan::kShiftF1 ? scan::kShiftF11
                            : base == scan::kCtrlF1  ? scan::kCtrlF11
                                                     : scan::kAltF11;
    if (n == 11 || n == 12) return {0, uint8_t(at_base + n - 11)};
  }

  // Alt and Ctrl with a letter or digit.
  if (name.size() == 3 && name[1] == '-') {
    const char c = name[2];
    if (name[0] == 'A') {
      if (c >= '1' && c <= '9') return {0, uint8_t(scan::kAlt1 + (c - '1'))};
      if (uint8_t s = scan::alt_letter(c)) return {0, s};
    }
    if (name[0] == 'C') {
      // Ctrl with a letter is a single control code without a leading 0, in either case: C-a gives
      // 1, C-Z gives 26, and C-m gives 13, the same as Enter.
      if (c >= 'a' && c <= 'z') return {uint8_t(c - 'a' + 1)};
      if (c >= 'A' && c <= 'Z') return {uint8_t(c - 'A' + 1)};
    }
  }
  return {};
}

}  // namespace

std::vector<uint8_t> parse_key_script(std::string_view script, const StandIns* stand_ins,
                                      std::vector<char32_t>* foreign) {
  std::vector<uint8_t> codes;
  std::string text;
  // Characters the code page lacks are typed as a stand-in that holds them,
  // else as the terminal's decoder gives them.
  auto flush_text = [&] {
    for (size_t pos = 0; pos < text.size();) {
      char32_t c;
      const size_t length = codepage::decode_utf8(text, pos, c);
      // A length of 0 uses up the rest of the text, otherwise the loop would never end.
      pos += length == 0 ? text.size() - pos : length;
      int byte = codepage::from_unicode(c);
      if (byte < 0 && stand_ins != nullptr) byte = stand_ins->byte_for(c);
      if (byte >= 0) {
        codes.push_back(uint8_t(byte));
      } else if (foreign != nullptr && length != 0) {
        // Each such pair of codes matches one entry in foreign, in the same order. With no list to
        // put it in, the character is dropped.
        codes.insert(codes.end(), {0, scan::kForeign});
        foreign->push_back(c);
      }
    }
    text.clear();
  };
  for (size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '\n' || script[i] == '\r') continue;  // scripts may span lines
    if (script[i] != '<') {
      text += script[i];
      continue;
    }
    const size_t close = script.find('>', i + 2);  // "<C->>" is not a key; "<C-\>" is
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name in script");
    // Text gathered so far must be coded before the named key, or the keys would change order.
    flush_text();
    const std::string name(script.substr(i + 1, close - i - 1));
    auto key = named_key(name);
    if (key.empty()) throw std::invalid_argument("unknown key <" + name + ">");
    codes.insert(codes.end(), key.begin(), key.end());
    i = close;
  }
  flush_text();
  return codes;
}

const std::vector<uint8_t>& ScriptedKeys::codes() const {
  if (!parsed_) {
    codes_ = parse_key_script(script_, stand_ins_, &foreign_);
    parsed_ = true;
  }
  return codes_;
}

void ScriptedKeys::set_stand_ins(const StandIns* stand_ins) { stand_ins_ = stand_ins; }

// The queue is filled by the parse in codes(), so before that, and once it is used up, the result
// is 0.
char32_t ScriptedKeys::take_foreign() { return next_foreign_ < foreign_.size() ? foreign_[next_foreign_++] : 0; }

// An extended key takes two calls, the 0 and then its scan code.
uint8_t ScriptedKeys::read_code() {
  if (finished()) throw KeysExhausted();
  return codes()[next_++];
}
