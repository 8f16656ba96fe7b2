// The keys that delete characters, words and lines and the keys that bring
// them back, through the three undelete buffers: deleted_chars (Backspace,
// Del, Ctrl+U), deleted_words (Alt+D, Alt+S) and the stack deleted_lines
// (Ctrl+Left, Alt+U). Every deletion takes its text out of the balance
// counters and every restoration types or counts it back in; Ctrl+U and
// Alt+S type what they take through insert text (editor/tex/typing_keys).
#pragma once
#include <string>
#include <string_view>

struct Editor;

void delete_char_before(Editor& ed);  // Backspace
void delete_char_at(Editor& ed);      // Del
void delete_word(Editor& ed);         // Alt+D
void delete_line(Editor& ed);         // Ctrl+Left
void restore_line(Editor& ed);        // Alt+U

// What Ctrl+U types: the front character of deleted_chars, taken out of
// the buffer and counted back in (it ends a Del run); empty when the
// buffer is.
std::string take_restored_char(Editor& ed);
// What Alt+S types: the word at the front of deleted_words, taken out;
// empty when the buffer holds less than two characters.
std::string take_restored_word(Editor& ed);

// Alt+D refuses longer words with this message on the status row.
constexpr std::string_view kWordTooLong = "Slovo ma nad 33 znakov!!  ";

// The first column of the word that Alt+D removes when it ends in column
// e: the nearest backslash or blank at or before e (it goes with the
// word), or column 1.
int deleted_word_start(std::string_view line, int e);

// The length of the word at the front of deleted_words that Alt+S types:
// up to the first blank or backslash after the first character, or the
// whole buffer.
size_t restored_word_length(std::string_view words);

// The Del run buffer after a Del of `ch`: inserted after the first
// `run_pos` characters, the buffer cut to 79.
std::string add_to_del_run(std::string_view buffer, int run_pos, char ch);

// Pushes a line on the deleted_lines stack (the oldest of 20 drops off);
// pops slot 1.
void push_deleted_line(Editor& ed, std::string_view line);
void pop_deleted_line(Editor& ed);
