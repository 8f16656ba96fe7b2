/*
 * Loads the formula file into the editor's tables and settings and writes it back, finding each
 * section purely by counting lines. The loader pulls lines through one reader in file order, so
 * taking one more or one fewer shifts whatever follows. The writer puts out the same sequence,
 * with blank lines where the loader skips. The overflow list comes last because its length varies,
 * and it is indexed by first letter once read.
 */
#include "editor/core/formula_file.h"

#include <string>

#include "common/base/ascii.h"
#include "common/base/dos_error.h"
#include "common/base/number_field.h"
#include "common/files/replacing_file.h"
#include "common/files/text_file.h"
#include "editor/core/editor.h"
#include "editor/core/layouts.h"

namespace {

constexpr const char* kWhere = "formula file";
constexpr size_t kListingWidth = 25, kTemplateWidth = 80, kSettingsWidth = 60;
constexpr size_t kTableWidth = 100, kCaseLineWidth = 30, kExpressionWidth = 18;
constexpr size_t kKeyTextSkip = 2, kKeyTextWidth = 25;
// Line 286 holds one character and a number; nothing longer can be valid.
constexpr size_t kLimitLineWidth = 1024;
constexpr int kIgnoredAfterTables = 2, kIgnoredAfterCaseLines = 4;

using ascii::is_digit;
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Reads the file line by line; past its end every line reads as empty.
class SectionReader {
 public:
  explicit SectionReader(TextReader& file) : file_(file) {}
  // Hands out a reference to the one shared buffer, so the text holds only until the following
  // call; copy what must outlive it.
  const std::string& next(size_t max) {
    file_.read_line(line_, max);
    return line_;
  }
  void skip(int lines) {
    for (int i = 0; i < lines; ++i) file_.skip_line();
  }
  bool more() { return !file_.at_eof(); }

 private:
  TextReader& file_;
  std::string line_;
};

// Line 286: a signed decimal integer after the first character, blanks
// before it skipped; it ends at a blank or at the end of the line.
int parse_autosave_limit(const std::string& line) {
  size_t p = 1;
  while (p < line.size() && is_blank(line[p])) ++p;
  bool negative = false;
  if (p < line.size() && (line[p] == '+' || line[p] == '-')) negative = line[p++] == '-';
  const size_t digits = p;
  while (p < line.size() && is_digit(line[p])) ++p;
  const std::optional<long> magnitude = digits_value(std::string_view(line).substr(digits, p - digits));
  // 32768 passes here because the sign is applied later: after the first character, "-32768" is
  // accepted and "32768" is refused below. The digits must run up to a blank or the line's end, so
  // "12 x" gives 12 but "12x" throws.
  if (!magnitude || *magnitude > 32768 || (p < line.size() && !is_blank(line[p])))
    throw RuntimeError(dos::kInvalidNumber, kWhere);
  const long value = negative ? -*magnitude : *magnitude;
  if (value > 32767) throw RuntimeError(dos::kInvalidNumber, kWhere);
  return int(value);
}

// Characters 33, 35, 37 and 45 of a settings line longer than 52
// characters; a non-digit where a layout is expected leaves its default.
void apply_settings_line(Editor& ed, const ShortString<kSettingsWidth>& settings) {
  // A line of 52 characters or fewer changes nothing: the defaults set beforehand stand, and
  // kb_layout, which gets no default there, keeps the value it had.
  if (settings.size() <= 52) return;
  if (is_digit(settings.at(37))) ed.modes.math_layout = settings.at(37) - '0';
  if (is_digit(settings.at(35))) ed.modes.home_layout = settings.at(35) - '0';
  ed.modes.kb_layout = ed.modes.home_layout;
  ed.modes.math_bg = is_digit(settings.at(33)) ? settings.at(33) - '0' : 4;
  ed.settings.tie_option = settings.at(45);
}

void set_setting_defaults(Editor& ed) {
  ed.modes.math_bg = 4;
  ed.modes.math_layout = layout::kEnglish;
  ed.settings.tie_option = 'y';
  ed.modes.home_layout = 0;
}

void read_overflow_list(FormulaTables& t, SectionReader& in) {
  t.overflow_count = 0;
  while (t.overflow_count < kOverflowEntries && in.more())
    t.overflow[size_t(++t.overflow_count)] = in.next(kExpressionWidth);
  index_overflow_list(t);
}

}  // namespace

// Each start is one more than the number of entries whose first character sorts lower, which marks
// a contiguous group only while the entries are ordered by that character. With entries beginning
// a, a, c the starts are a=1, b=3, c=3, d=4, so the group of b is empty (3 to 3).
void index_overflow_list(FormulaTables& t) {
  for (int x = 0; x < 27; ++x) {
    const auto letter = uint8_t('a' + x);  // 26 is the position after 'z'
    int before = 0;
    for (int i = 1; i <= t.overflow_count; ++i)
      if (uint8_t(t.overflow[size_t(i)].at(1)) < letter) ++before;
    t.overflow_start[size_t(x)] = before + 1;
  }
}

// The letter must be 'a' to 'z', as it becomes an index without a check.
int overflow_group_begin(const FormulaTables& t, char letter) { return t.overflow_start[size_t(letter - 'a')]; }

int overflow_group_end(const FormulaTables& t, char letter) { return t.overflow_start[size_t(letter - 'a' + 1)]; }

void load_formula_file(Editor& ed, TextReader& file) {
  FormulaTables& t = ed.formulas;
  SectionReader in(file);
  set_setting_defaults(ed);

  for (int i = 1; i <= kListingEntries; ++i) t.listings[size_t(i)] = in.next(kListingWidth);
  for (int i = 1; i <= kTemplateLines; ++i) t.new_doc_template[size_t(i)] = in.next(kTemplateWidth);

  const std::string& limit_line = in.next(kLimitLineWidth);
  if (limit_line.empty()) throw RuntimeError(dos::kInvalidNumber, kWhere);
  ed.settings.pairing_switch = limit_line[0];
  ed.settings.autosave_limit = parse_autosave_limit(limit_line);

  t.settings_line = in.next(kSettingsWidth);
  apply_settings_line(ed, t.settings_line);

  t.spare_table = in.next(kTableWidth);
  t.kb1_table = in.next(kTableWidth);
  t.kb2_table = in.next(kTableWidth);
  t.grave_table = in.next(kTableWidth);
  t.semicolon_table = in.next(kTableWidth);
  in.skip(kIgnoredAfterTables);
  t.case_line_1 = in.next(kCaseLineWidth);
  t.case_line_2 = in.next(kCaseLineWidth);
  in.skip(kIgnoredAfterCaseLines);

  for (int i = 1; i <= kExpressionSlotsInFile; ++i) t.expressions[size_t(i)] = in.next(kExpressionWidth);
  // Slots 2593 to 2600, the last eight of 'z', have no line in the file; clearing them keeps a
  // reload from leaving old expressions there.
  for (int i = kExpressionSlotsInFile + 1; i <= kExpressionSlots; ++i) t.expressions[size_t(i)].clear();

  for (int c = kFirstKeyText; c <= kLastKeyText; ++c) {
    // The first two characters, the key and a space as the writer puts them, are dropped; the
    // length test keeps substr from throwing on a shorter line.
    const std::string& line = in.next(kKeyTextSkip + kKeyTextWidth);
    t.key_text[size_t(c)] = line.size() > kKeyTextSkip ? std::string_view(line).substr(kKeyTextSkip) : "";
  }

  read_overflow_list(t, in);
  file.close();
}

void write_formula_text(const Editor& ed, TextWriter& out) {
  const FormulaTables& t = ed.formulas;
  for (int i = 1; i < kListingEntries; ++i) out.write_line(t.listings[size_t(i)]);
  out.write_line("");  // entry 280 is not kept
  for (int i = 1; i <= kTemplateLines; ++i) out.write_line(t.new_doc_template[size_t(i)]);
  out.write_line(std::string(1, ed.settings.pairing_switch) + std::to_string(ed.settings.autosave_limit));
  out.write_line(t.settings_line);
  for (const TableLine* table : {&t.spare_table, &t.kb1_table, &t.kb2_table, &t.grave_table, &t.semicolon_table})
    out.write_line(*table);
  for (int i = 0; i < kIgnoredAfterTables; ++i) out.write_line("");
  out.write_line(t.case_line_1);
  out.write_line(t.case_line_2);
  for (int i = 0; i < kIgnoredAfterCaseLines; ++i) out.write_line("");
  for (int i = 1; i <= kExpressionSlotsInFile; ++i) out.write_line(t.expressions[size_t(i)]);
  for (int c = kFirstKeyText; c <= kLastKeyText; ++c) {
    out.write(char(c));
    out.write(' ');
    out.write_line(t.key_text[size_t(c)]);
  }
  for (int i = 1; i <= t.overflow_count; ++i) out.write_line(t.overflow[size_t(i)]);
}

void write_formula_tables(const Editor& ed, const std::string& path) {
  ReplacingFile file(path, kWhere);
  write_formula_text(ed, file.out());
  file.commit();
}

namespace {

// " ..Saving data" in green on black at column 2 of the status row; the
// window, the cursor and the colours are given back afterwards, so the
// caller's cursor column survives the message.
void show_saving_data(Screen& s) {
  const int left = s.win_left(), top = s.win_top(), right = s.win_right(), bottom = s.win_bottom();
  const int col = s.where_x(), row = s.where_y();
  const uint8_t attr = s.attr();
  s.window(1, 2, Screen::kCols, s.rows());
  s.text_color(2);
  s.text_background(0);
  s.goto_xy(2, s.rows() - 1);
  s.clear_to_eol();
  s.write(" ..Saving data     ");
  // The window goes back before the cursor, whose column and row were read under it.
  s.window(left, top, right, bottom);
  s.goto_xy(col, row);
  s.set_attr(attr);
}

}  // namespace

void write_formula_file(Editor& ed) {
  show_saving_data(ed.screen);
  // If the write throws, this flag stays raised and formula_dirty is untouched; a leaving key that
  // finds both set asks the user before it goes on.
  ed.session.formula_write_failed = true;  // until the file is written
  write_formula_tables(ed, ed.session.formula_name);
  ed.session.formula_dirty = false;
  ed.session.formula_write_failed = false;
}
