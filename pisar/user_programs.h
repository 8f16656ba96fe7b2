// The programs a user names in the environment: the other editor and the
// pager. Their values are split into words at blanks, with no shell to
// read them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> split_words(std::string_view text);

// VISUAL, else EDITOR, else vi.
std::vector<std::string> other_editor_command(const char* visual, const char* editor);

// PAGER, else less, else more (the first whose program is installed is
// taken by the caller).
std::vector<std::vector<std::string>> pager_commands(const char* pager);
