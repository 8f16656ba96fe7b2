// The keyboard layout and the mode switches of the status row: each keeps
// the cursor where it is and rewrites the status row's name and mode fields.
#pragma once
#include <cstdint>
#include <string_view>

struct Editor;

// The keyboard layouts as kb_layout and the files number them. A layout
// holds whatever digit the formula file or the position line gave it:
// outside 1 to 5 no layout is active (the status row shows none), and a
// math layout of 9 keeps the active layout on entering math.
namespace layout {
constexpr int kSlovak = 1, kEnglish = 2, kRussian = 3, kKb1 = 4, kKb2 = 5;
constexpr int kCount = 5;
constexpr int kKeep = 9;
}  // namespace layout

void toggle_home_math_layout(Editor& ed);  // F10
void next_layout(Editor& ed);              // Alt+F10: 1 to 5 in turn
void toggle_replace_mode(Editor& ed);      // Ins
void toggle_doubled_keys(Editor& ed);      // Ctrl+F10
void next_expr_mode(Editor& ed);           // Alt+F6: 0 and 1 in turn

// The layout F10 selects from `current`: the home layout, or from the home
// layout the math layout. A math layout outside 1 to 5 (9 keeps the current
// layout on entering math) has nothing to switch to, so F10 stays home.
int f10_layout(int current, int home_layout, int math_layout);

// The character that a code from 32 to 126 types through a kb1 or kb2
// table: character code - 31 of the table. Other codes, and codes past the
// end of a short table, stay as typed.
uint8_t table_character(std::string_view table, uint8_t code);

// Translates a typed character code through the active layout (kb1/kb2).
uint8_t translate_key(const Editor& ed, uint8_t code);
