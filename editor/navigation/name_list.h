// The name list: the 18 documents named most recently, kept in "meno.tmz",
// with the current and the previous entry kept in "cursor.tmz"; and the
// dialog of Ctrl+N that chooses a document from it or takes a new name.
#pragma once
#include <array>
#include <string>
#include <string_view>

struct Editor;

inline constexpr const char* kNameListFile = "meno.tmz";
inline constexpr const char* kCursorFile = "cursor.tmz";
constexpr int kSavedNames = 18;
constexpr int kLoadFileEntryIndex = 19;

// Entries 1 to 19 (index 0 unused), as the editor keeps them.
using NameList = std::array<std::string, kLoadFileEntryIndex + 1>;

// The list after `name` is made current: it is entry 1, the old entries 1
// to 17 follow it and entry 18 drops out; entry 19 stays.
NameList with_newest_name(const NameList& list, std::string_view name);

// name_prev after a new name went on top: the entry it named has moved one
// down, unless it was the last saved entry or the load entry.
int prev_after_newest(int name_prev);

// "cursor.tmz"'s line: name_index and name_prev right-aligned in 3.
std::string cursor_file_line(int name_index, int name_prev);

// Makes `name` the newest entry: the name list file is written and the
// list in memory follows it; name_index becomes 1 and name_prev moves with
// its entry. A failure to write is a run-time error.
void make_newest_name(Editor& ed, std::string_view name);
void write_cursor_file(const Editor& ed);

// A name without a "." gets ".tex".
std::string with_default_extension(std::string name);

// The Ctrl+N dialog. True when a document was chosen: doc_name then names
// it and the cursor file has been written. False when it was cancelled:
// the entries and doc_name are as before and the editor window is active.
bool choose_from_name_list(Editor& ed);
