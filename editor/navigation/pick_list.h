// The pick list of Alt+N: the "*.tex" files of the current directory in six
// columns as high as the text window (23 rows on the PC's screen), one of
// them highlighted, chosen with Enter or "p".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Editor;

constexpr int kPickColumns = 6;
constexpr int kPickRows = 23;  // on the PC's screen
constexpr int kPickListMax = kPickColumns * kPickRows;
constexpr size_t kPickNameWidth = 12;
inline constexpr const char* kNoTexFile = "notfound.tex";

// Whether a directory entry's name is one the list shows: it ends in ".tex"
// in any case after at least one character, is not hidden (a leading "."),
// and holds printable characters only.
bool is_listed_name(std::string_view name);

// The listed regular files of `dir` in the order the directory search finds
// them, at most `max`; "notfound.tex" alone when there is none.
std::vector<std::string> find_tex_files(const std::string& dir, size_t max = kPickListMax);

// Orders the names by first letter, A to Z in either case, as the list does:
// for each letter in turn the names that begin with it are swapped forward
// into the next places; names that begin with anything else come last.
void sort_by_first_letter(std::vector<std::string>& names);

// The highlighted entry after an extended key (Home, End, Up, Down, Left,
// Right; other keys leave it) in a list of `count` entries.
int pick_move(int entry, int count, uint8_t scan, int rows = kPickRows);

// Where entry k (1-based) stands in the editor window.
struct PickPlace {
  int col, row;
};
PickPlace pick_place(int entry, int rows = kPickRows);

enum class PickChoice { Cancelled, Open, OpenAsNewName };
struct PickResult {
  PickChoice choice = PickChoice::Cancelled;
  std::string name;
};

// The Alt+N dialog over the current directory; the highlighted entry is
// kept in pick_index for the next time.
PickResult choose_from_pick_list(Editor& ed);
