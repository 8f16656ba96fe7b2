/*
 * Finds the uses of given commands in TeX source and reads their braced arguments.
 * command_arguments makes a copy without comments, tries the listed commands at a backslash, and
 * hands the place after a match to argument_after. listed_names then splits an argument that holds
 * several names, using trimmed_blanks on the parts.
 */
#include "tex_commands.h"

#include <algorithm>
#include <optional>

#include "common/base/ascii.h"
#include "magic_comments.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void skip_blanks(std::string_view code, size_t& at) {
  while (at < code.size() && is_blank(code[at])) ++at;
}

// The braced argument after `at` (optional [...] arguments passed over);
// nothing when there is none.
std::optional<std::string_view> argument_after(std::string_view code, size_t at) {
  skip_blanks(code, at);
  // Loops because several bracketed arguments may come first: "[a][b]{c}" gives "c". A bracket
  // that never closes means no argument.
  while (at < code.size() && code[at] == '[') {
    const size_t close = code.find(']', at);
    if (close == std::string_view::npos) return std::nullopt;
    at = close + 1;
    skip_blanks(code, at);
  }
  if (at >= code.size() || code[at] != '{') return std::nullopt;
  const size_t close = code.find('}', at);
  if (close == std::string_view::npos) return std::nullopt;
  return code.substr(at + 1, close - at - 1);
}

}  // namespace

std::vector<CommandArgument> command_arguments(std::string_view text,
                                               std::initializer_list<std::string_view> commands) {
  // The views from argument_after point into this local copy, so each result must be copied to a
  // string before the function returns.
  const std::string code = without_comments(text);
  std::vector<CommandArgument> found;
  int line = 1;
  size_t counted = 0;
  for (size_t at = code.find('\\'); at != std::string::npos; at = code.find('\\', at + 1)) {
    for (const std::string_view c : commands) {
      if (std::string_view(code).substr(at, c.size()) != c) continue;
      const size_t after = at + c.size();
      // Tries the next listed command, as a longer one may still fit at this backslash.
      if (after < code.size() && (ascii::is_letter(code[after]) || code[after] == '*')) continue;
      const std::optional<std::string_view> arg = argument_after(code, after);
      if (!arg) break;
      // Counts only the line ends since the last use found, so `line` and `counted` must move
      // together.
      line += int(std::count(code.begin() + std::ptrdiff_t(counted), code.begin() + std::ptrdiff_t(at), '\n'));
      counted = at;
      found.push_back({std::string(c), std::string(*arg), line});
      break;
    }
    if (at + 1 < code.size() && code[at + 1] == '\\') ++at;  // "\\" is a line break, not a command
  }
  return found;
}

std::string_view trimmed_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string> listed_names(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    const size_t comma = std::min(list.find(','), list.size());
    const std::string_view name = trimmed_blanks(list.substr(0, comma));
    if (!name.empty()) names.emplace_back(name);
    // The last name has no comma after it; the bound keeps remove_prefix within the list. "a, ,b"
    // gives "a" and "b".
    list.remove_prefix(std::min(comma + 1, list.size()));
  }
  return names;
}
