#include "editor/core/balance_counters.h"

#include <algorithm>

#include "editor/core/editor.h"

namespace {

// "{" minus "}" among the first n characters.
int brace_difference(std::string_view text, int n) {
  const auto head = text.substr(0, size_t(std::clamp(n, 0, int(text.size()))));
  return int(std::count(head.begin(), head.end(), '{')) - int(std::count(head.begin(), head.end(), '}'));
}

int environment_difference(std::string_view text) {
  return count_occurrences(text, "\\begin{") - count_occurrences(text, "\\end{");
}

}  // namespace

void keep_balances_in_range(Editor& ed) {
  ed.doc.brace_balance = std::clamp(ed.doc.brace_balance, kLowestBalance, kHighestBalance);
  ed.doc.env_balance = std::clamp(ed.doc.env_balance, kLowestBalance, kHighestBalance);
}

int count_occurrences(std::string_view text, std::string_view word) {
  int found = 0;
  for (size_t p = text.find(word); p != std::string_view::npos; p = text.find(word, p + word.size())) ++found;
  return found;
}

void count_inserted(Editor& ed, std::string_view text, int n) {
  ed.doc.brace_balance += brace_difference(text, n);
  if (text.find('{') != std::string_view::npos) ed.doc.env_balance += environment_difference(text);
  keep_balances_in_range(ed);
}

void count_removed(Editor& ed, std::string_view text, int n) {
  ed.doc.env_balance -= environment_difference(text);
  ed.doc.brace_balance -= brace_difference(text, n);
  keep_balances_in_range(ed);
}

void count_deleted_character(Editor& ed, std::string_view collected) {
  if (collected.empty()) return;
  if (collected.ends_with("\\begin{")) --ed.doc.env_balance;
  if (collected.ends_with("\\end{")) ++ed.doc.env_balance;
  if (collected.back() == '}') ++ed.doc.brace_balance;
  if (collected.back() == '{') --ed.doc.brace_balance;
  keep_balances_in_range(ed);
}

void count_restored_character(Editor& ed, std::string_view buffer) {
  if (buffer.starts_with("\\begin{")) ++ed.doc.env_balance;
  if (buffer.starts_with("\\end{")) --ed.doc.env_balance;
  keep_balances_in_range(ed);
}
