// What a TeX document says of itself to the tools around TeX: magic
// comments "% !TeX KEY = VALUE" in its first 20 lines, and its text without
// comments, where commands are looked for.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// VALUE of the first "% !TeX KEY = VALUE" (key and "!TeX" in any letter
// case, blanks free) in the first 20 lines; nothing when there is none.
std::optional<std::string> magic_comment(std::string_view document, std::string_view key);

// The text with every comment ("%" to the line end, not "\%") taken out.
std::string without_comments(std::string_view text);
