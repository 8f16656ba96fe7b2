/*
 * Turns the values of environment variables into argument lists: both command functions pass a
 * value through split_words and fall back on fixed programs when it is null or holds nothing but
 * blanks.
 */
#include "pisar/user_programs.h"

std::vector<std::string> split_words(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    // Blanks at the end of the text leave start equal to i, so no empty word is added: "  vim  -n
    // " gives "vim" and "-n".
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

std::vector<std::string> other_editor_command(const char* visual, const char* editor) {
  for (const char* value : {visual, editor}) {
    if (value == nullptr) continue;
    std::vector<std::string> words = split_words(value);
    if (!words.empty()) return words;
  }
  return {"vi"};
}

std::vector<std::vector<std::string>> pager_commands(const char* pager) {
  std::vector<std::vector<std::string>> list;
  if (pager != nullptr) {
    std::vector<std::string> words = split_words(pager);
    if (!words.empty()) list.push_back(words);
  }
  list.push_back({"less"});
  list.push_back({"more"});
  return list;
}
