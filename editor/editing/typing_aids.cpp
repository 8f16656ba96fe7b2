/*
 * Rewrites one insertion in place: the line, the cursor column and the text may change, or the key
 * may be finished without inserting anything. An object made for the single call remembers the
 * three characters before the cursor, then tries the aids in a fixed order and the tie rules after
 * them. An aid that finishes the key skips the ties; one that only adjusts the line or the text
 * still lets them run on the result.
 */
#include "editor/editing/typing_aids.h"

#include <array>

#include "common/base/ascii.h"
#include "editor/core/formula_file.h"
#include "editor/editing/case_toggle.h"

namespace {

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_letter(char c) { return is_lower(c) || is_upper(c); }
using ascii::is_digit;
bool is_national(char c) { return uint8_t(c) > 127; }
bool one_of(char c, std::string_view set) { return c != '\0' && set.find(c) != std::string_view::npos; }

// The line's character in column c; no column before 1 or after the end
// holds one.
char at(const std::string& line, int c) { return c >= 1 && c <= int(line.size()) ? line[size_t(c - 1)] : '\0'; }
// There is no range check: c must be a column the line already has.
void put(std::string& line, int c, char ch) { line[size_t(c - 1)] = ch; }

// The letter a doubled character becomes, '\0' for none.
char doubled_partner(char ch) {
  // Bytes are kept unsigned, as many are above 127, and cast back to char for the comparison. The
  // closing pair of zeros is skipped, so '\0' has no partner.
  static constexpr std::array<std::pair<uint8_t, uint8_t>, 16> kPairs{{{162, 149},
                                                                       {163, 151},
                                                                       {141, 138},
                                                                       {170, 171},
                                                                       {164, 165},
                                                                       {169, 158},
                                                                       {136, 137},
                                                                       {132, '+'},
                                                                       {'=', '+'},
                                                                       {'.', '>'},
                                                                       {',', '<'},
                                                                       {129, 154},
                                                                       {148, 153},
                                                                       {150, 166},
                                                                       {147, 167},
                                                                       {0, 0}}};
  if (is_lower(ch)) return char(ch - 32);
  for (const auto& [typed, becomes] : kPairs)
    if (typed != 0 && char(typed) == ch) return char(becomes);
  return '\0';
}

// Lives for one insertion. The stored characters and length describe the line as it came in and
// are not updated when a rule changes it; code that needs the present state asks now() or
// before_cursor().
class Aids {
 public:
  Aids(Typing& t, const TypingSettings& s, const FormulaTables& tables)
      : t_(t),
        s_(s),
        tables_(tables),
        length_(int(t.line.size())),
        c1_(at(t.line, t.x - 1)),
        c2_(at(t.line, t.x - 2)),
        c3_(at(t.line, t.x - 3)) {}

  void run() {
    if (s_.aids_on && typing_aids()) return;
    ties();
  }

 private:
  char ch() const { return t_.text.size() == 1 ? t_.text[0] : '\0'; }
  char now(int c) const { return at(t_.line, t_.x + c); }  // now(-1): column x-1 as it is now
  std::string_view before_cursor(int count) const {
    // A line too short for the count gives an empty view, which matches no abbreviation.
    return t_.x - 1 >= count ? std::string_view(t_.line).substr(size_t(t_.x - 1 - count), size_t(count))
                             : std::string_view();
  }

  // The digit whose kb1 key gives c, -1 for none.
  int digit_row_key(char c) const {
    for (int k = 0; k <= 9; ++k)
      if (kb1_char(tables_, char('0' + k)) == c) return k;
    return -1;
  }
  // The '\0' test is needed because kb1_char also gives '\0', for a key the table lacks, and the
  // two would match.
  bool digit_row(char c) const { return c != '\0' && digit_row_key(c) >= 0; }

  void toggle(int col) { put(t_.line, col, case_partner(tables_.case_line_1, tables_.case_line_2, at(t_.line, col))); }

  // The rules of the aids in their order; true when the key is finished.
  bool typing_aids() {
    // Unlike undo_doubled_capital, this asks nothing of the character before the M: "5M" and then
    // m gives "5mm".
    if (t_.text == "m" && c1_ == 'M') {
      put(t_.line, t_.x - 1, 'm');
      return false;
    }
    if (t_.text.size() != 1) return false;
    const char c = ch();
    // The first rule that applies ends the search, yet the character is still inserted, hence
    // false. Only doubled_letter can finish the key.
    if (undo_doubled_capital(c) || initials(c) || digits(c) || word_end()) return false;
    return doubled_letter(c);
  }

  // Typing a third time takes the capital back: "aa" has become "A", and another a makes it "aa".
  bool undo_doubled_capital(char c) {
    if (!is_lower(c) || c1_ != char(c - 32)) return false;
    if (t_.x != 2 && !one_of(c2_, "()[]{}~-+\\ =")) return false;
    put(t_.line, t_.x - 1, c);
    return true;
  }

  // j.~n gives J.~N at the line start or after a blank or brace; J.~K.~n
  // gives J.~K.~N.
  bool initials(char c) {
    if (!is_lower(c) || c1_ != '~' || c2_ != '.') return false;
    const int x = t_.x;
    if (is_lower(c3_) && (x == 4 || (x > 4 && one_of(at(t_.line, x - 4), " {}()")))) {
      toggle(x - 3);
      t_.text[0] = char(c - 32);
      return true;
    }
    // Column x-3 holds the last initial. In "J.~K.~" x is 7, so K is in column 4 and the tie and
    // period before it in columns 3 and 2.
    if (x > 6 && is_upper(c3_) && at(t_.line, x - 4) == '~' && at(t_.line, x - 5) == '.') {
      t_.text[0] = char(c - 32);
      return true;
    }
    return false;
  }

  bool digits(char c) {
    if (!digit_row(c) && c != '/' && !is_digit(c)) return false;
    const int x = t_.x;
    // After a backslash the keys for 1 and 5 give \! and \%, though no number is near.
    if (x > 1 && c1_ == '\\') {
      if (c == kb1_char(tables_, '1')) return t_.text = "!", true;
      if (c == kb1_char(tables_, '5')) return t_.text = "%", true;
    }
    // A number is recognised by a digit on either side of the cursor, a digit and a period before
    // it, or one of _ ^ = + just before it.
    const bool in_number = (x <= length_ && is_digit(at(t_.line, x))) || (x > 1 && is_digit(c1_)) ||
                           (x > 2 && is_digit(c2_) && c1_ == '.') || (x > 1 && one_of(c1_, "_^=+"));
    if (!in_number) return false;
    // The first test of the method let through only digits, "/" and digit-row characters, so
    // digit_row_key cannot give -1 here.
    if (!is_digit(c) && c != '/') t_.text[0] = char('0' + digit_row_key(c));
    return true;
  }

  // A blank, tie, closing bracket or backslash ends the word before it: a
  // number typed on the national digit row becomes digits, a national
  // letter typed twice at the word's start becomes its capital.
  bool word_end() {
    const int x = t_.x;
    if (x <= 1 ||
        (t_.text != " " && t_.text != "~" && t_.text != ")" && t_.text != "}" && t_.text != "]" && t_.text != "\\"))
      return false;
    int delimiter = 0;
    // The search stops at column 2; an opening bracket or blank in column 1 is dealt with when
    // `word` is set.
    for (int c = x - 1; c >= 2 && delimiter == 0; --c)
      if (one_of(at(t_.line, c), " ~({[")) delimiter = c;
    const int span_start = delimiter ? delimiter : 1;
    bool has_letter = false;
    for (int c = span_start; c <= x - 1; ++c) has_letter = has_letter || is_letter(at(t_.line, c));
    // One ASCII letter is enough to keep the span as it is. The delimiter in the span does no
    // harm, since ascii_of_kb1 returns characters up to 127 unchanged.
    if (!has_letter) {
      for (int c = span_start; c <= x - 1; ++c) put(t_.line, c, ascii_of_kb1(at(t_.line, c)));
      return true;
    }
    int word = delimiter ? delimiter + 1 : one_of(at(t_.line, 1), " [({") ? 2 : 1;
    const char first = at(t_.line, word), second = at(t_.line, word + 1);
    if (word + 1 <= x - 1 && first == second && is_national(first)) {
      toggle(word);
      // Index `word` is column word + 1, the second of the two letters. The cursor moves left with
      // the text, so x stays within the line's length + 1.
      t_.line.erase(size_t(word), 1);
      --t_.x;
    }
    return true;
  }

  // The ASCII key whose kb1 character is the national character c, or c.
  char ascii_of_kb1(char c) const {
    if (!is_national(c)) return c;
    for (char key : std::string_view("-/0123456789=[]"))
      if (kb1_char(tables_, key) == c) return key;
    return c;
  }

  bool doubled_letter(char c) {
    if (c != c1_ || digit_row(c)) return false;
    // The range 32 to 64 takes in the blank, digits and much punctuation. A second a after " a"
    // gives " A", while after "xa" it is simply inserted.
    const bool word_start = t_.x == 2 || one_of(c2_, "~{[}]\\`/_^") || (c2_ >= 32 && c2_ <= 64);
    if (!word_start) return false;
    const char partner = doubled_partner(c);
    // A comma after "\," stays a comma, so the thin space is not turned into "\<".
    if (partner == '\0' || (c == ',' && c2_ == '\\')) return false;
    put(t_.line, t_.x - 1, partner);
    t_.done = true;
    return true;
  }

  void ties() {
    if (!s_.ties_on) return;
    // Stands before the math and .tex tests, so a tie can be taken back where none would be set.
    if (t_.text == " " && now(-1) == '~') {
      put(t_.line, t_.x - 1, ' ');
      t_.done = true;
      return;
    }
    const bool may_tie = !s_.math_mode && s_.tex_file && t_.text == " ";
    if (!may_tie) return;
    // A lone v, s, k or z gets the tie: "v" and a blank give "v~". The length test covers a letter
    // that is the whole line.
    if ((c2_ == ' ' || c2_ == '(' || length_ == 1) && one_of(now(-1), "vskzVSKZ")) {
      t_.text = "~";
      return;
    }
    // Keeps a one-digit number with a period from passing for an initial: after " 5." the blank
    // stays a blank.
    if (t_.x >= 2 && c2_ >= '0' && c2_ <= '?') return;
    if (abbreviation_before_cursor()) t_.text = "~";
  }

  bool abbreviation_before_cursor() const {
    // One character and a period, after a blank or as the whole line, count as an initial; the
    // next test takes a further one, as K in "J.~K.".
    if (c1_ == '.' && (c3_ == ' ' || length_ == 2)) return true;
    if (c1_ == '.' && c3_ == '~' && now(-4) == '.' && t_.x > 5) return true;
    const std::string_view three = before_cursor(3), four = before_cursor(4);
    return three == "Dr." || three == "No." || four == "Fig." || four == "fig." || four == "Obr." || four == "obr.";
  }

  Typing& t_;
  const TypingSettings& s_;
  const FormulaTables& tables_;
  const int length_;
  const char c1_, c2_, c3_;
};

}  // namespace

// The unsigned cast keeps keys above 127 from giving a negative position; '0', code 48, reads
// position 17.
char kb1_char(const FormulaTables& tables, char key) { return tables.kb1_table.at(uint8_t(key) - 31); }

void apply_typing_aids(Typing& t, const TypingSettings& settings, const FormulaTables& tables) {
  Aids(t, settings, tables).run();
}
