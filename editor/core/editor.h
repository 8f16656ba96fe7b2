// Everything the editor knows during a run: the line store, the formula
// file's tables and the editing state, grouped as the state is described.
// Operations are free functions taking the Editor first; there is no other
// state, so a test can build as many editors as it likes.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/encodings/text_encoding.h"
#include "common/files/encoded_file.h"
#include "common/files/file_stamp.h"
#include "common/hand_over/hand_over.h"
#include "common/terminal/key_source.h"
#include "common/terminal/screen.h"
#include "common/tex/tex_references.h"
#include "editor/core/formula_file.h"
#include "editor/core/layouts.h"
#include "editor/core/line_store.h"
#include "editor/core/short_string.h"

// clip_line when no line clip is being marked: no line of any document.
constexpr int kNoClipLine = kRunLinesMax + 1;
constexpr int kNameListSize = 19;  // entry 19 is the " --- load file ---" entry
constexpr int kDeletedLineSlots = 20;

// The state of the parts above the core, each in a struct of its own that
// the Editor holds, so that the core knows their state and not their code.

// The block, and the block stored from another document. The stored block
// is kept apart from the line table, so that nothing the document, a block
// move or a viewer does can overwrite it; second_file_first still says
// where it would begin at the top of the reserve, which is what limits
// Ctrl+F8.
struct Block {
  int block_start = 0;  // 0: no block
  int block_end = -1;
  int second_file_first = 0;  // 0: no stored block in the reserve
  std::vector<Line> stored_block;
};

// The line clip: the lines being marked (Alt+K) and the text taken.
struct LineClip {
  int clip_from = 0;
  int clip_to = -1;
  int clip_line = kNoClipLine;
  ShortString<80> clip_text;
  unsigned long whole_line_taken_at = 0;  // keys_read at the last Alt+K that took a line
};

// The undelete buffers of characters, words and lines.
struct UndeleteBuffers {
  ShortString<80> deleted_chars;
  ShortString<128> deleted_words;
  std::array<ShortString<80>, kDeletedLineSlots + 1> deleted_lines{};  // slot 1 most recent
  ShortString<80> last_deleted_line;
  // The Del run: how many characters the current run of Del presses has
  // stored at the front of deleted_chars, and where the last Del was made.
  // A Del anywhere else starts a new run.
  struct DelPlace {
    int line = 1, col = 79, row = 11, line_count = 1;
    bool operator==(const DelPlace&) const = default;
  };
  int del_run_pos = 0;
  DelPlace last_del;
};

// The formula listing and expression pages: the first entry or slot of the
// page shown, the letter that named an expression page, and whether it was
// named by a capital (cleared before every key).
struct ListingPages {
  int page_start = 1;
  char page_letter = 'a';
  bool capital_letter = false;
};

constexpr int kMaxHints = 9;

// Up to nine expressions that continue a word: pointers into the tables,
// valid until the tables change. `next` is where the scan stopped: 0 to 99
// are the letter's slots, from 100 on its overflow group.
struct Candidates {
  std::array<const Expression*, kMaxHints> list;
  int count = 0;
  int next = 0;
};

// A hint of the popup as shown: an expression, a label, a citation key
// with its entry's author and title.
using Hint = ShortString<64>;

// The completion popup: the hints shown (1 to hint_count), its column and
// top row, and the length of the word they continue. In the argument of
// a \ref or a \cite the hints are the document's labels or citation keys
// (`keys`, what a hint's function key completes), not expressions.
struct CompletionPopup {
  int hint_count = 0;
  std::array<Hint, kMaxHints + 1> hints{};
  int col = 1, top = 1, word_length = 0;
  bool references = false;
  std::array<Hint, kMaxHints + 1> keys{};
  // The popup that insert text has set aside: its place and the width of
  // each of its rows, until the document is written back there.
  int aside_count = 0, aside_col = 1, aside_top = 1;
  std::array<int, kMaxHints + 1> aside_width{};
  // The last lookup, which the next one narrows while a word grows, and
  // the count of database changes it was made at.
  Candidates lookup;
  ShortString<12> lookup_word;
  unsigned lookup_changes = 0;
};

// What the document's other files hold for \ref and \cite: read once, and
// again when one of the files read changes.
struct ReferenceIndex {
  std::string root;                                     // the document they were read for
  std::vector<std::pair<std::string, FileStamp>> read;  // the files, as they were read
  std::vector<LabelPlace> labels;                       // of the other .tex files and the .aux
  std::vector<BibEntry> entries;
};

// A place F12 left: the file and its line in the file, the row and column
// when it is the document still shown.
struct JumpedFrom {
  std::string file;
  int file_line = 1, line = 1, col = 1;
};

// A log line is shown in pieces of this many characters, one piece a row.
constexpr size_t kLogPieceWidth = 79;
// The rows of the log that the page memory keeps: as many as the tallest
// window's page has.
constexpr int kLogPageRows = Screen::kMaxRows - 2;

// What the log viewer keeps between its showings. The page memory is its
// own: the last rows shown, oldest first from `shown` on, so that showing
// the log again draws exactly those rows.
struct LogView {
  EncodedReader file{"log file"};  // a log in UTF-8 is shown in the code page
  bool open = false;
  uint8_t last_key = scan::kCtrlPgDn;
  std::string line;           // the log line being shown
  size_t line_shown = 0;      // how much of it has been shown
  bool line_pending = false;  // a line has been read and not wholly shown
  int64_t shown = 0;          // pieces shown since the log was opened
  std::array<ShortString<kLogPieceWidth>, kLogPageRows> page{};
};

// A code-page document keeps every rule of the DOS editor: lines of at
// most 79 characters, 3000 lines, the position line in the file. A today's
// document (UTF-8, a declared 8-bit encoding, ASCII without a position
// line) keeps its bytes: a long line is a run of rows, and every line the
// user or TeX is told of is a line of the file.
enum class DocumentKind : uint8_t { CodePage, Today };

// The document: its lines and what is known of its file.
struct EditorDocument {
  LineTable line_table;
  int lines_alloc = 0;
  int lines_max = 0;
  int lines_warn = 0;
  LineStoreSize code_page_store{};  // the limits of a code-page document
  int line_count = 0;
  std::string name;  // kept whole: a cut name would open another file
  bool modified = false;
  int keys_since_save = 0;
  bool on_disk = false;
  FileStamp stamp;  // the document's file as it was loaded or last saved
  bool no_position_line = false;
  bool tex_file = false;
  int body_start = 3;  // the line of \begin{document}
  // The balance counters: unclosed braces and environments.
  int env_balance = 0;
  int brace_balance = 0;
  // The file's encoding and line ends as it was read; the text in the line
  // table is always in the code page.
  TextFormat format;
  DocumentKind kind = DocumentKind::CodePage;
};

// The window on the document: the cursor, the remembered places, and what
// the screen shows besides the text.
struct EditorView {
  int cur_line = 0;
  int scr_row = 0;
  // The cursor's column, its one place: put_cursor moves the screen cursor
  // there, and what draws on the screen puts it back there.
  int cur_col = 1;
  int edit_line = 0, edit_col = 0, edit_row = 0;  // the last edit
  int jump_line = 0, jump_col = 0, jump_row = 0;  // the jump mark
  int goto_arg = 0;                               // the last line Alt+G asked for
  bool status_message = false;                    // a message stands on the status row until the next key
  int message_rows = 0;                           // text rows above it that a long message covers meanwhile
  int drawn_rows = Screen::kRows;                 // the screen's rows when it was last drawn whole
};

// The modes the keys switch and the position line keeps.
struct EditorModes {
  int kb_layout = 0;  // layout::kSlovak ... kKb2
  int text_layout = layout::kEnglish;
  int home_layout = 0;
  int math_layout = layout::kEnglish;  // layout::kKeep: math mode keeps the layout
  int math_bg = 4;
  int bg_colour = 0;  // math mode is on while it equals math_bg
  int math_state = 0;
  bool replace_mode = false;
  bool typing_aids = true;  // Ctrl+F10; the position line stores 0 for on, 1 for off
  int expr_mode = 0;
};

// Settings read from the formula file (the feature toggles window changes
// some of them).
struct EditorSettings {
  int autosave_limit = 0;
  char pairing_switch = 'n';  // 'y': a "\begin{" listing entry inserts a pair
  char bracket_kind = '{';
  char char_code_switch = 'n';
  char tie_option = 'y';
  int column_count = 1;
};

// The run between the driver's starts: the command line, what is handed
// back, the name list, and how the run is ending.
struct EditorSession {
  std::string formula_name;  // the formula file, read at start and written back
  int line_arg = 0;          // the line the next load goes to: argument 3, or an Alt+F5 message's
  std::string log_name;      // argument 4: the log file that Ctrl+PgDn shows
  bool formula_dirty = false;
  bool formula_write_failed = false;  // the last write of the formula file did not get through
  std::string refusal;                // why the document was refused, on one line
  // keys_read counts the keys the main loop has read, so that a command can
  // tell whether it follows itself directly (Alt+K).
  unsigned long keys_read = 0;
  next_action::Code next_action = next_action::None;
  doc_origin::Code doc_origin = doc_origin::AtStart;
  ShortString<80> last_search;
  std::array<std::string, kNameListSize + 1> name_list{};  // entries 1-19
  int name_index = 1;
  int name_prev = kNameListSize;
  bool ending = false;           // a leaving key has ended the run
  bool reload_document = false;  // doc.name names another document to load
  // A leaving key stopped by a file it could not write: pressed again
  // right after, it ends the editor with that file's run-time error once
  // the text is saved or dropped, so that the user can always leave.
  uint8_t failed_leave_key = 0;
};

// The places F12 jumped from, the newest last, for Shift+F12.
struct ReferenceJumps {
  std::vector<JumpedFrom> from;
};

// What the file dialogs keep between their showings.
struct FileDialogs {
  int pick_index = 1;  // the pick list's highlighted entry, for the next Alt+N
};

// TeX's messages of the last typesetting that Alt+F5 steps through.
struct TexMessages {
  int current = -1;  // the message it stands on
  std::string text;  // its words on the status row, once the document it is in is loaded
};

struct Editor {
  Editor(Screen& screen_, KeySource& keys_) : screen(screen_), keys(keys_) {}
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  Screen& screen;
  KeySource& keys;

  EditorDocument doc;
  EditorView view;
  EditorModes modes;
  EditorSettings settings;
  EditorSession session;

  // Each part's own state.
  Block block;
  LineClip clip;
  UndeleteBuffers undelete;
  FormulaTables formulas;
  CompletionPopup popup;
  // The labels and citation keys of the document's other files.
  ReferenceIndex references;
  ReferenceJumps reference_jumps;
  ListingPages pages;
  TexMessages tex_messages;
  FileDialogs dialogs;
  LogView log_view;
};

// The editor window, screen rows 2 to the last: its text rows (23 on the
// PC's 25 rows, as many as the terminal has but the key-help line and the
// status row), then the status row.
inline int text_rows(const Editor& ed) { return ed.screen.rows() - 2; }
inline int status_row(const Editor& ed) { return ed.screen.rows() - 1; }
// A line holds at most 80 characters; typing in insert mode breaks a line
// before it passes 79.
constexpr int kLineMax = 80;
constexpr int kTypedLineMax = 79;

// The cursor's column; put_cursor keeps the screen cursor on it.
inline int cursor_column(const Editor& ed) { return ed.view.cur_col; }

inline Line& current_line(Editor& ed) { return ed.doc.line_table[ed.view.cur_line]; }
inline const Line& current_line(const Editor& ed) { return ed.doc.line_table[ed.view.cur_line]; }
inline int current_length(const Editor& ed) { return int(current_line(ed).size()); }

inline bool in_block(const Editor& ed, int line) { return ed.block.block_start <= line && line <= ed.block.block_end; }

// Math mode is on while the text is shown on the math background.
inline bool math_mode_on(const Editor& ed) { return ed.modes.bg_colour == ed.modes.math_bg; }

// Puts the cursor on column `col` of the current row, kept inside the
// line's 80 columns: its column and the screen cursor together.
inline void put_cursor(Editor& ed, int col) {
  ed.view.cur_col = std::clamp(col, 1, kLineMax);
  ed.screen.goto_xy(ed.view.cur_col, ed.view.scr_row);
}

// One past the end of the current line; a line of 80 characters has no
// column after it, so its last column stands in.
inline int after_end(const Editor& ed) { return std::min(current_length(ed) + 1, kLineMax); }
