/*
 * Decides in one left-to-right scan whether the text before the cursor ends where typed characters
 * must stay as they are. The scan carries only an index and a brace depth, and stops early at a
 * comment or an unclosed \verb. The editor's entry point first joins the rows of a run, since an
 * argument opened on one row may still be open on the next.
 */
#include "editor/editing/literal_place.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/base/ascii.h"
#include "editor/core/editor.h"
#include "editor/core/runs.h"

namespace {

constexpr std::array<std::string_view, 25> kNameCommands = {
    "label", "ref",     "eqref",           "pageref",    "autoref",       "cref",         "Cref",           "nameref",
    "cite",  "citep",   "citet",           "parencite",  "textcite",      "autocite",     "footcite",       "nocite",
    "input", "include", "includegraphics", "usepackage", "documentclass", "bibliography", "addbibresource", "url",
    "href"};

bool takes_a_name(std::string_view command) {
  return std::find(kNameCommands.begin(), kNameCommands.end(), command) != kNameCommands.end();
}

// Past a star and bracketed options after a command, from `at`; npos when
// the text ends inside them.
size_t past_options(std::string_view text, size_t at) {
  if (at < text.size() && text[at] == '*') ++at;
  while (at < text.size() && text[at] == '[') {
    const size_t close = text.find(']', at);
    if (close == std::string_view::npos) return std::string_view::npos;
    // Options can follow one another, as in \cite[see][p. 3]{key}, so the loop looks again behind
    // the closing bracket.
    at = close + 1;
  }
  return at;
}

}  // namespace

bool literal_place(std::string_view before) {
  const size_t n = before.size();
  int depth = 0;  // inside the braces of a name's argument
  for (size_t i = 0; i < n;) {
    const char c = before[i];
    if (c == '%') return true;
    if (c != '\\') {
      // Braces count only while an argument is open: after \cite{a{b} the depth is still 1.
      if (depth > 0 && c == '{') ++depth;
      if (depth > 0 && c == '}') --depth;
      ++i;
      continue;
    }
    size_t j = i + 1;
    // Stepping over both characters keeps \% from starting a comment and \{ from changing the
    // depth.
    if (j < n && !ascii::is_letter(before[j])) {  // \% \{ \\: a character, no command
      i = j + 1;
      continue;
    }
    while (j < n && ascii::is_letter(before[j])) ++j;
    const std::string_view name = before.substr(i + 1, j - i - 1);
    i = j;
    // A command inside a name's argument is not looked up, so it cannot set the depth back to 1.
    if (depth > 0) continue;
    if (name == "verb") {
      const size_t open = j < n && before[j] == '*' ? j + 1 : j;
      if (open >= n) return false;
      const size_t close = before.find(before[open], open + 1);
      if (close == std::string_view::npos) return true;
      i = close + 1;
    } else if (takes_a_name(name)) {
      const size_t brace = past_options(before, j);
      if (brace == std::string_view::npos) return false;
      if (brace < n && before[brace] == '{') {
        depth = 1;
        i = brace + 1;
      }
    }
  }
  return depth > 0;
}

bool at_literal_place(const Editor& ed) {
  std::string before;
  for (int row = run_first_row(ed, ed.view.cur_line); row < ed.view.cur_line; ++row)
    before += ed.doc.line_table[row].view();
  const std::string_view row = current_line(ed).view();
  // The cursor may stand past the end of the row; the whole row is taken then.
  before += row.substr(0, std::min(row.size(), size_t(std::max(cursor_column(ed) - 1, 0))));
  return literal_place(before);
}
