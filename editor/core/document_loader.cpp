#include "editor/core/document_loader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/encodings/codepage.h"
#include "common/encodings/eight_bit_encodings.h"
#include "common/files/encoded_file.h"
#include "common/hand_over/hand_over.h"
#include "common/hand_over/position_store.h"
#include "common/tex/declared_encoding.h"
#include "editor/core/action_file.h"
#include "editor/core/balance_counters.h"
#include "editor/core/display.h"
#include "editor/core/document_format.h"
#include "editor/core/editor.h"
#include "editor/core/layouts.h"
#include "editor/core/runs.h"
#include "editor/core/saving.h"

namespace {

constexpr size_t kDocumentBuffer = 24768;
constexpr size_t kLongestLine = 79;
constexpr int kBodySearchLines = 100;
constexpr int kDocumentPrefixSlot = 2592;
constexpr std::string_view kBeginDocument = "\\begin{document}";
constexpr std::string_view kNoBodySearch = "nehladaj!!!!";
constexpr int kNoBodySearchStart = 3;

// The cursor on the template's line 4 after its text, on row 22, in the
// layouts and math colour of the settings line.
void make_from_template(Editor& ed) {
  ed.doc.format = TextFormat{};
  for (int i = 1; i <= kTemplateLines; ++i) ed.doc.line_table[i] = ed.formulas.new_doc_template[size_t(i)].view();
  ed.doc.on_disk = false;
  ed.doc.line_count = kTemplateLines;
  ed.view.cur_line = 4;
  ed.view.cur_col = std::min(int(ed.doc.line_table[4].size()) + 1, 80);
  ed.view.scr_row = 22;
  const ShortString<60>& settings = ed.formulas.settings_line;
  const char layout = settings.at(35), colour = settings.at(33);
  if (layout >= '0' && layout <= '9') ed.modes.kb_layout = layout - '0';
  ed.modes.text_layout = ed.modes.kb_layout;
  ed.modes.math_bg = colour >= '0' && colour <= '9' ? colour - '0' : 4;
  ed.modes.math_state = 0;
  ed.doc.modified = true;
}

bool within(int value, int low, int high) { return value >= low && value <= high; }

// Stand-ins for the characters of the UTF-8 (or `eight_bit`) file `path`
// that the code page lacks, in the order they first come, among the bytes
// that stand for no character of the file. Nothing (and the report says how many there were)
// when there are more of them than such bytes.
std::optional<StandIns> choose_stand_ins(const std::string& path, LoadReport& report,
                                         Encoding eight_bit = Encoding::CodePage) {
  const std::optional<std::string> bytes = read_whole_file(path);
  if (!bytes) return std::nullopt;
  StandIns stand_ins;
  report.too_many_foreign =
      stand_ins.add_from(eight_bit == Encoding::CodePage ? *bytes : eight_bit_to_utf8(*bytes, eight_bit), {});
  if (report.too_many_foreign != 0) return std::nullopt;
  return stand_ins;
}

// A character's number in upper-case hex digits, at least four, as in
// "U+20AC".
std::string hex(char32_t c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  const int digits = c > 0xFFFFF ? 6 : c > 0xFFFF ? 5 : 4;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(c >> shift) & 0xF];
  return out;
}

}  // namespace

std::optional<uint8_t> stand_in_for_typed(Editor& ed, char32_t c, std::string& why) {
  const std::string name = "znak U+" + hex(c);
  const Encoding encoding = document_format(ed).encoding;
  // An 8-bit document takes only what its encoding has.
  if (encoding == Encoding::CodePage || (encoding != Encoding::Utf8 && eight_bit_from_unicode(encoding, c) < 0)) {
    why = name + " nema miesto v kodovej stranke dokumentu";
    return std::nullopt;
  }
  if (const int byte = ed.doc.format.stand_ins.byte_for(c); byte >= 0) return uint8_t(byte);
  std::array<bool, 256> used{};
  for (int i = 1; i <= ed.doc.line_count; ++i)
    for (const char b : ed.doc.line_table[i].view()) used[uint8_t(b)] = true;
  StandIns more = ed.doc.format.stand_ins;
  std::string utf8;
  codepage::append_utf8(utf8, c);
  if (more.add_from(utf8, used) != 0) {
    why = name + ": zastupne znaky dokumentu su minute";
    return std::nullopt;
  }
  ed.doc.format.stand_ins = more;
  show_stand_ins(ed);
  return uint8_t(more.byte_for(c));
}

void show_stand_ins(Editor& ed) {
  for (int b = StandIns::kFirst; b <= StandIns::kLast; ++b)
    ed.screen.show_byte_as(uint8_t(b), ed.doc.format.stand_ins.character[size_t(b)]);
  // And typed as their stand-ins.
  ed.keys.set_stand_ins(ed.doc.format.stand_ins.empty() ? nullptr : &ed.doc.format.stand_ins);
}

namespace {

// A mode outside its values takes its starting value: the status row has
// no word for it, and a switch would turn it into a value that no longer
// fits its field of the position line.
void keep_modes_in_range(Editor& ed) {
  constexpr int kLastLayout = 9, kLastBackground = 7, kLastMathState = 5;
  constexpr int kStartLayout = layout::kEnglish;
  if (!within(ed.session.next_action, next_action::None, next_action::Last)) ed.session.next_action = next_action::None;
  if (!within(ed.modes.kb_layout, 0, kLastLayout)) ed.modes.kb_layout = kStartLayout;
  if (!within(ed.modes.text_layout, 0, kLastLayout)) ed.modes.text_layout = kStartLayout;
  if (!within(ed.modes.expr_mode, 0, 2)) ed.modes.expr_mode = 0;
  if (!within(ed.modes.bg_colour, 0, kLastBackground)) ed.modes.bg_colour = 0;
  if (!within(ed.modes.math_state, 0, kLastMathState)) ed.modes.math_state = 0;
}

// Values that came from a file another program may have edited are kept
// inside the ranges the screen and the line table rely on.
void keep_position_in_range(Editor& ed) {
  ed.view.scr_row = std::clamp(ed.view.scr_row, 1, text_rows(ed));
  ed.view.cur_col = std::clamp(ed.view.cur_col, 1, 80);
  const Block& b = ed.block;
  if (b.block_start != 0 &&
      !(within(b.block_start, 1, ed.doc.line_count) && within(b.block_end, b.block_start, ed.doc.line_count))) {
    ed.block.block_start = 0;
    ed.block.block_end = -1;
  }
  if (!within(ed.view.jump_line, 1, std::max(ed.doc.line_count, 1))) {
    ed.view.jump_line = 1;
    ed.view.jump_col = 1;
    ed.view.jump_row = text_rows(ed);
  }
  ed.view.jump_col = std::clamp(ed.view.jump_col, 1, 80);
  ed.view.jump_row = std::clamp(ed.view.jump_row, 1, text_rows(ed));
  keep_modes_in_range(ed);
}

void cursor_to_last_line(Editor& ed) {
  ed.view.cur_line = ed.doc.line_count;
  ed.view.scr_row = text_rows(ed);
}

// A document without lines starts as one empty line 1, so that editing
// always has a line to work on.
void give_one_line(Editor& ed) {
  if (ed.doc.line_count > 0) return;
  ed.doc.line_count = 1;
  ed.doc.line_table[1].clear();
}

std::optional<PositionFields> stored_position_fields(const std::string& doc_name) {
  const std::optional<std::string> line = read_stored_position_line(doc_name);
  return line ? parse_position_line(*line) : std::nullopt;
}

// A today's document's stored position names the file's lines and the
// places in them: they are found again among the rows.
void position_from_file_lines(Editor& ed) {
  const RowPlace cursor = row_of_offset(ed, ed.view.cur_line, ed.view.cur_col - 1);
  ed.view.cur_line = cursor.line;
  ed.view.cur_col = cursor.col;
  const RowPlace jump = row_of_offset(ed, ed.view.jump_line, ed.view.jump_col - 1);
  ed.view.jump_line = jump.line;
  ed.view.jump_col = jump.col;
  if (ed.block.block_start != 0) {
    ed.block.block_start = first_row_of(ed, ed.block.block_start);
    ed.block.block_end = run_last_row(ed, first_row_of(ed, ed.block.block_end));
  }
}

void position_editor(Editor& ed, const LoadReport& report) {
  if (report.from_template) {
    set_document_defaults(ed);
    return;
  }
  const Line& last = ed.doc.line_table[ed.doc.line_count];
  const std::optional<PositionFields> fields = ed.doc.line_count >= 1 ? parse_position_line(last.view()) : std::nullopt;
  // A converted document keeps its position line beside it; one that an
  // earlier save left in it is read once, and dropped.
  const std::optional<PositionFields> stored =
      fields || position_line_in_file(ed) ? std::nullopt : stored_position_fields(ed.doc.name);
  ed.view.goto_arg = ed.session.line_arg;
  if (fields) {
    --ed.doc.line_count;
    give_one_line(ed);
    apply_position_line(ed, *fields);
  } else if (stored) {
    give_one_line(ed);
    apply_position_line(ed, *stored);
    if (holds_runs(ed) && file_line_count(ed) >= stored->line_count) {
      if (const std::optional<StoredColumns> columns = read_stored_columns(ed.doc.name)) {
        ed.view.cur_col = columns->cur_col;
        ed.view.jump_col = columns->jump_col;
      }
      position_from_file_lines(ed);
    }
  } else {
    give_one_line(ed);
    cursor_to_last_line(ed);
    ed.view.cur_col = 1;
    set_document_defaults(ed);
  }
  keep_position_in_range(ed);
}

void place_on_goto_line(Editor& ed) {
  if (ed.view.goto_arg == 0) return;
  ed.view.scr_row = text_rows(ed);
  ed.view.cur_col = 1;
  // A negative line is line -goto_arg of the block export, which holds the
  // preamble, the block and the last line; of a today's document, whole
  // lines of the file.
  const int block_line = -ed.view.goto_arg - file_line_of(ed, ed.doc.body_start);
  const int line = ed.view.goto_arg > 0 ? ed.view.goto_arg : file_line_of(ed, ed.block.block_start) + block_line - 1;
  ed.view.cur_line = first_row_of(ed, line);
}

// Fills lines 1 to line_count from the file, a line of 80 characters or
// more as a run of rows, up to a character the code page lacks or the
// most rows a document may have. A file in an 8-bit encoding
// (`eight_bit`, else the code page) is read as bytes and converted here.
LoadReport read_lines(Editor& ed, EncodedReader& file, Encoding eight_bit = Encoding::CodePage,
                      const StandIns* stand_ins = nullptr) {
  LoadReport report;
  ed.doc.line_count = 0;
  std::string line, converted;
  Unplaceable bad;
  while (!file.at_eof()) {
    file.read_line(line, std::string::npos, &bad);
    if (eight_bit != Encoding::CodePage) {
      converted.clear();
      bad = append_codepage_from_eight_bit(converted, line, eight_bit, stand_ins);
      line.swap(converted);
    }
    ++report.file_lines;
    if (bad.column != 0) {
      report.unplaceable_line = report.file_lines;
      report.unplaceable = bad;
      break;
    }
    if (line.size() > kLongestLine && report.long_line == 0) report.long_line = report.file_lines;
    const std::vector<std::string_view> rows = run_rows(line);
    if (ed.doc.line_count + int(rows.size()) >= kRunLinesMax) {
      report.too_many_lines = true;
      break;
    }
    for (size_t r = 0; r < rows.size(); ++r) {
      ed.doc.line_table[++ed.doc.line_count] = rows[r];
      ed.doc.line_table.set_continued(ed.doc.line_count, r + 1 < rows.size());
    }
    // Each line keeps the end it has in the file (a file may mix them).
    if (file.line_ended()) ed.doc.line_table.set_line_end(ed.doc.line_count, file.line_end());
  }
  return report;
}

bool ends_with_position_line(const Editor& ed) {
  return ed.doc.line_count >= 1 && parse_position_line(ed.doc.line_table[ed.doc.line_count].view()).has_value();
}

// One of the first 100 lines declares the code page.
bool declares_code_page_early(const Editor& ed) {
  for (int i = 1; i <= ed.doc.line_count && i <= kDeclarationLines; ++i)
    if (declares_code_page(ed.doc.line_table[i].view())) return true;
  return false;
}

// Whether most bytes above 127 lie above the code page's letters (128 to
// 175), where ISO-8859-2 and Windows-1250 have theirs: only such a text
// may be a chapter of a document in one of them, whose root is then read.
bool letters_above_the_code_pages(const Editor& ed) {
  long code_page = 0, above = 0;
  for (int i = 1; i <= ed.doc.line_count; ++i)
    for (const char c : ed.doc.line_table[i].view()) {
      const uint8_t b = uint8_t(c);
      if (b >= 0xB0)
        ++above;
      else if (b >= 0x80)
        ++code_page;
    }
  return above > code_page;
}

// A document marked as one in the code page (a position line in it, or a
// declaration of the code page) keeps the rules of the code page; any
// other keeps its bytes when it is UTF-8, declares an 8-bit encoding, or
// is plain ASCII.
DocumentKind document_kind(const TextFormat& format, bool code_page_marked) {
  if (code_page_marked) return DocumentKind::CodePage;
  return format.encoding != Encoding::CodePage || format.ascii ? DocumentKind::Today : DocumentKind::CodePage;
}

// A code-page document keeps the limits of the line store: no line of 80
// characters or more, fewer than lines_max lines (a position line that is
// line lines_max and the last apart, or the editor could not load back
// what it saved). A today's document only has the rows' limit.
void apply_code_page_limits(const Editor& ed, LoadReport& report) {
  if (report.refused()) return;  // a long line refuses it already
  const int n = report.file_lines, max = ed.doc.code_page_store.lines_max;
  if (n >= max && !(n == max && ends_with_position_line(ed))) report.too_many_lines = true;
}

// The message stays on the screen for the driver, and is kept for the
// standard error, where the driver finds it.
void show_refusal(Editor& ed, const LoadReport& report) {
  Screen& s = ed.screen;
  s.window(10, 10, 70, 16);
  set_message_colours(ed);
  s.clear_window();
  s.text_color(3);
  s.text_background(0);
  const std::string message = refusal_message(report, ed.doc.lines_max, ed.doc.name);
  ed.session.refusal = message;
  std::replace(ed.session.refusal.begin(), ed.session.refusal.end(), '\n', ' ');
  int row = 4;
  for (size_t at = 0; at <= message.size(); ++row) {
    const size_t end = std::min(message.find('\n', at), message.size());
    s.goto_xy(2, row);
    s.write(std::string_view(message).substr(at, end - at));
    at = end + 1;
  }
}

}  // namespace

LoadReport load_document(Editor& ed) {
  EncodedReader file("document", kDocumentBuffer);
  ed.doc.kind = DocumentKind::CodePage;
  set_store_limits(ed, false);
  if (!file.open_unscanned(ed.doc.name)) {
    ed.doc.line_count = 0;
    LoadReport report;
    report.not_regular = file.not_regular();
    if (report.not_regular) return report;
    make_from_template(ed);
    report.from_template = true;
    return report;
  }
  // The file is read once; only a text that looked like UTF-8 and proves
  // to be in the code page is read a second time.
  LoadReport report = read_lines(ed, file);
  if (!file.confirm_format()) {
    file.reread_in_code_page();
    report = read_lines(ed, file);
  }
  // A UTF-8 text with characters the code page lacks: each gets a stand-in
  // among the bytes the text does not use, and the text is read again.
  if (report.unplaceable_line != 0 && file.format().encoding == Encoding::Utf8) {
    const std::optional<StandIns> stand_ins = choose_stand_ins(ed.doc.name, report);
    if (stand_ins) {
      file.reread_with_stand_ins(*stand_ins);
      report = read_lines(ed, file);
    }
  }
  ed.doc.format = file.format();
  // A text in the code page may declare one of the older 8-bit encodings,
  // or, a chapter, belong to a document that does; then it is read again
  // through it (plain ASCII reads the same).
  if (ed.doc.format.encoding == Encoding::CodePage) {
    Encoding declared = first_declared_encoding(ed.doc.line_count, [&](int i) { return ed.doc.line_table[i].view(); });
    if (declared == Encoding::CodePage && !ed.doc.format.ascii && !declares_code_page_early(ed) &&
        letters_above_the_code_pages(ed))
      declared = root_eight_bit_encoding(ed.doc.name);
    if (declared == Encoding::Latin2 || declared == Encoding::Cp1250) {
      ed.doc.format.encoding = declared;
      if (!ed.doc.format.ascii) {
        file.reread_in_code_page();
        report = read_lines(ed, file, declared);
      }
      // Characters the code page lacks („ “ – of Windows-1250) get
      // stand-ins, as in a UTF-8 text.
      if (report.unplaceable_line != 0) {
        const std::optional<StandIns> stand_ins = choose_stand_ins(ed.doc.name, report, declared);
        if (stand_ins) {
          file.reread_in_code_page();
          report = read_lines(ed, file, declared, &*stand_ins);
          ed.doc.format.stand_ins = *stand_ins;
        }
      }
    }
  }
  // An empty file has no line to end: saved unchanged, it stays empty.
  ed.doc.format.last_line_ended = report.file_lines > 0 && file.line_ended();
  file.close();
  ed.doc.kind = document_kind(ed.doc.format, ends_with_position_line(ed) || declares_code_page_early(ed));
  set_store_limits(ed, ed.doc.kind == DocumentKind::Today);
  if (ed.doc.kind == DocumentKind::CodePage) {
    apply_code_page_limits(ed, report);
  } else {
    report.long_line = 0;
  }
  return report;
}

std::string_view body_start_text(const Editor& ed) {
  const std::string_view prefix = ed.formulas.expressions[kDocumentPrefixSlot].view();
  return prefix.empty() ? kBeginDocument : prefix;
}

namespace {

template <class LineAt>
int body_start_in(const Editor& ed, int count, LineAt&& line_at) {
  if (ed.formulas.expressions[kDocumentPrefixSlot] == kNoBodySearch) return kNoBodySearchStart;
  const int n = std::min(kBodySearchLines, count - 1);
  const std::string_view start = body_start_text(ed);
  for (int i = 1; i <= n; ++i)
    if (line_at(i).starts_with(start)) return i;
  return 0;
}

}  // namespace

int find_body_start(const Editor& ed) {
  return body_start_in(ed, ed.doc.line_count, [&](int i) { return ed.doc.line_table[i].view(); });
}

int find_body_start(const Editor& ed, const std::vector<std::string>& lines) {
  return body_start_in(ed, int(lines.size()), [&](int i) { return std::string_view(lines[size_t(i - 1)]); });
}

void apply_position_line(Editor& ed, const PositionFields& f) {
  ed.session.next_action = next_action::Code(f.next_action);
  ed.view.cur_col = f.cur_col;
  ed.view.scr_row = f.scr_row;
  ed.modes.kb_layout = f.kb_layout;
  ed.modes.typing_aids = f.doubled_keys != 1;
  ed.modes.expr_mode = f.expr_mode;
  ed.view.cur_line = f.cur_line;
  ed.block.block_start = f.block_start;
  ed.block.block_end = f.block_end;
  ed.view.jump_col = f.jump_col;
  ed.view.jump_line = f.jump_line;
  ed.view.jump_row = f.jump_row;
  ed.doc.brace_balance = f.brace_balance;
  ed.doc.env_balance = f.env_balance;
  keep_balances_in_range(ed);
  ed.modes.bg_colour = colour_from_field(f.bg_field);
  ed.modes.text_layout = f.text_layout;
  ed.modes.math_state = f.math_state;
  // A file shortened by another program: the recorded places may be gone.
  if (file_line_count(ed) < f.line_count) {
    cursor_to_last_line(ed);
    set_document_defaults(ed);
  }
}

void set_document_defaults(Editor& ed) {
  ed.modes.expr_mode = 0;
  ed.modes.typing_aids = true;
  ed.session.next_action = next_action::None;
  ed.block.block_start = 0;
  ed.block.block_end = -1;
  ed.view.jump_col = 1;
  ed.view.jump_line = 1;
  ed.view.jump_row = text_rows(ed);
  ed.doc.brace_balance = 0;
  ed.doc.env_balance = 0;
  ed.modes.bg_colour = 0;
  ed.clip.clip_from = 0;
  ed.clip.clip_to = -1;
  ed.clip.clip_line = kNoClipLine;
}

std::string refusal_message(const LoadReport& report, int lines_max, std::string_view doc_name) {
  if (report.not_regular) return "subor " + name_for_screen(doc_name) + " nie je obycajny subor";
  if (report.too_many_lines) return "bohuzial subor ma nad " + std::to_string(lines_max);
  if (report.too_many_foreign != 0)
    return "subor ma " + std::to_string(report.too_many_foreign) +
           " roznych znakov mimo kodovej stranky,\nmiesto je pre menej";
  if (report.unplaceable_line != 0)
    return "riadok c. " + std::to_string(report.unplaceable_line) + " stlpec " +
           std::to_string(report.unplaceable.column) + ": znak U+" + hex(report.unplaceable.character) +
           "\nnema miesto v kodovej stranke";
  return "riadok c. " + std::to_string(report.long_line) + " ma viac nez 79 znakov (zalom)";
}

bool document_load_cycle(Editor& ed) {
  ed.session.reload_document = false;
  ed.doc.keys_since_save = 0;
  ed.doc.on_disk = true;
  ed.doc.modified = false;
  ed.view.drawn_rows = ed.screen.rows();  // the load draws the whole screen
  const LoadReport report = load_document(ed);
  ed.doc.stamp = file_stamp(ed.doc.name);
  show_title(ed);
  if (report.refused()) {
    show_refusal(ed, report);
    ed.doc.line_count = 0;  // no document was loaded: line 3 of the action file stays empty
    ed.session.next_action = next_action::Quit;
    write_action_file(ed);
    ed.session.ending = true;
    return false;
  }
  position_editor(ed, report);
  show_stand_ins(ed);
  if (const int start = find_body_start(ed); start != 0) ed.doc.body_start = start;
  ed.session.line_arg = 0;  // it belongs to the document just loaded

  ed.view.edit_row = ed.view.scr_row;
  ed.view.edit_col = ed.view.cur_col;
  ed.view.edit_line = ed.view.cur_line;
  if (ed.session.next_action == next_action::TypesetFormulaBlock && ed.view.goto_arg == 0) {
    ed.block.block_start = 0;
    ed.block.block_end = -1;
  }
  draw_key_help_line(ed);
  set_text_colours(ed);
  place_on_goto_line(ed);
  if (ed.view.cur_line > ed.doc.line_count || ed.view.cur_line < 1) ed.view.cur_line = ed.doc.line_count;
  redraw_text(ed);
  ed.view.goto_arg = 0;
  update_status_name(ed);
  return true;
}

void out_of_lines_warning(Editor& ed) {
  Screen& s = ed.screen;
  s.window(15, 10, 65, 15);
  set_message_colours(ed);
  s.clear_window();
  const std::string lines = "vycerpal som alebo vycerpam " + std::to_string(ed.doc.lines_max) + " riadkov!!";
  const std::string_view rows[] = {lines, "musis bud skoncit alebo vymazat riadky",
                                   "vytvor dva subory. Je to efektivnejsie!!", "klavesou esc vymazes toto okno"};
  int row = 2;
  for (const std::string_view text : rows) {
    s.goto_xy(2, row++);
    s.write(text);
  }
  for (;;) {
    const Key key = read_key(ed.keys);
    if (!key.extended() && key.ch == ascii::kEsc) break;
  }
  set_text_colours(ed);
  editor_window(ed);
  redraw_text(ed);
}
