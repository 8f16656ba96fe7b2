// What the editor and the driver hand each other, in the editor's
// directory: the action file "corob.tmz" that the editor writes when it
// ends (the next-action code, the document, the tail of its last line, and
// what it carries to its next run: the last search text and the line
// clip), the block export "texxblok.tex", the codes of the next actions,
// and the editor's command line that the driver starts it with. The
// position line (position_line.h) carries the rest.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kActionFile = "corob.tmz";
inline constexpr const char* kBlockFile = "texxblok.tex";

// The step the driver takes when the editor has ended.
namespace next_action {
enum Code : int {
  None = 0,
  Typeset = 1,               // F5
  View = 2,                  // Ctrl+F5
  EditWithOther = 3,         // Shift+F8: the user's other editor on the document
  EditFormulas = 4,          // Ctrl+F2: the formula file in the other editor
  TypesetBlock = 5,          // F6 on a marked block
  ViewBlock = 6,             // Ctrl+F6
  TypesetFull = 7,           // Shift+F5: the whole build
  ViewSecond = 8,            // Shift+F6: the second viewer
  Quit = 11,                 // F9, Ctrl+F9, a refused document
  TypesetFormulaBlock = 15,  // F6 on the formula it marked itself
  SpellCheck = 21,           // Ctrl+F4: Slovak
  SpellCheckOther = 22,      // Shift+F4: Czech, else English
  Help = 23,                 // Ctrl+F1
  Last = Help,
};
}  // namespace next_action

// The second number of the action file's first line: where the document
// came from. A byte of the file's format, so its values stay as they are.
namespace doc_origin {
enum Code : int {
  Unknown = 0,   // a file whose line 1 holds no number
  AtStart = 1,   // the document named when the editor started
  FromList = 2,  // a document chosen in the name list
  NewName = 3,   // a name typed or taken from the pick list as a new one
};
}  // namespace doc_origin

// The action file's five lines.
struct ActionFile {
  next_action::Code next_action = next_action::None;
  doc_origin::Code doc_origin = doc_origin::Unknown;
  std::string doc_name;
  std::string tail;  // of the document's last line, from its first "&"
  std::string last_search;
  std::string clip;
  bool operator==(const ActionFile&) const = default;
};

// The file's text: line 1 the next action and the document's origin, each
// right-aligned in 4 characters, then the other lines, each with CR LF.
std::string format_action_file(const ActionFile& a);

// The lines whatever line 1 holds (`coded`: it begins with a number); lines
// that are missing are empty. The editor carries lines 4 and 5 so.
ActionFile read_action_lines(std::string_view text, bool& coded);
// Nothing when line 1 holds no number, as the driver takes it.
std::optional<ActionFile> parse_action_file(std::string_view text);

// The editor's command line after its name: DOCUMENT FORMULAS [LINE [LOG]].
struct EditorArguments {
  std::string document;  // empty: the newest name of the name list
  std::string formula_file;
  int line = 0;     // the line to start on; 0: the position line's, negated: a line of the block
  std::string log;  // TeX's log of the failed run whose error the editor shows
  bool operator==(const EditorArguments&) const = default;
};

// LINE is written when it is not 0 or a log follows it.
std::vector<std::string> format_editor_arguments(const EditorArguments& a);
// Missing arguments are empty; a LINE that is not a whole number (with an
// optional "+") is 0.
EditorArguments parse_editor_arguments(const std::vector<std::string>& args);
