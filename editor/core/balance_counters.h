// The running counts of what is open: brace_balance ("{" minus "}") and
// env_balance ("\begin{" minus "\end{"), kept up to date as text enters and
// leaves the document.
#pragma once
#include <string_view>

struct Editor;

// The counters' range: what the status row's fields of three columns and
// the position line's fields hold. A count beyond it stays at its end.
constexpr int kLowestBalance = -99, kHighestBalance = 999;
void keep_balances_in_range(Editor& ed);

// How often `word` occurs in `text`.
int count_occurrences(std::string_view text, std::string_view word);

// Counts text put into the document: the braces among its first n
// characters, and, when the text holds a "{", its "\begin{" and "\end{".
void count_inserted(Editor& ed, std::string_view text, int n);

// The reverse, for text taken out of the document: its "\begin{" and
// "\end{" whatever it holds, then the braces among its first n characters.
void count_removed(Editor& ed, std::string_view text, int n);

// The counter steps of the Delete key: `collected` is the deleted
// characters collected so far, ending with the one just deleted. A
// "\begin{" or "\end{" completed by it leaves or re-enters the count, and
// the deleted brace is taken out.
void count_deleted_character(Editor& ed, std::string_view collected);

// The counter step of Ctrl+U before the first character of `buffer` (the
// deleted characters) is typed again: a "\begin{" or "\end{" at its front
// counts. The braces are counted as the character is typed.
void count_restored_character(Editor& ed, std::string_view buffer);
