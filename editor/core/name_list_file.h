// The name list's files: "meno.tmz", the 18 documents named most recently,
// and "cursor.tmz", the current and the previous entry; read at start-up,
// written when a name goes on top and when an entry is chosen.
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

// Reads both files into the editor; without a name list, the list holds
// only a placeholder name. A cursor file that cannot be read beside a name
// list is a run-time error.
void read_name_list(Editor& ed);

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
