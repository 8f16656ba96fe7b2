/*
 * Turns a typed answer into a layout number and writes that number into the text of a formula
 * file. ask_keyboard repeats the question until layout_for_answer accepts a line; the number can
 * then go to with_start_layout, which changes one digit in a copy of the text.
 */
#include "pisar/keyboard_question.h"

#include <unistd.h>

#include "common/base/ascii.h"

namespace {

constexpr int kSettingsLine = 287;
constexpr size_t kLayoutColumn = 35;
constexpr int kLayoutAsTyped = 2;  // "eng": every key types what the system gives
constexpr int kLayoutKb1 = 4;      // the Slovak letters placed on a US keyboard

}  // namespace

std::optional<int> layout_for_answer(std::string_view answer) {
  // fgets leaves the line end in the answer, so " 2\r\n" must shrink to "2" before it is compared.
  while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r' || answer.back() == ' '))
    answer.remove_suffix(1);
  while (!answer.empty() && answer.front() == ' ') answer.remove_prefix(1);
  if (answer == "1") return kLayoutAsTyped;
  if (answer == "2") return kLayoutKb1;
  return std::nullopt;
}

std::string with_start_layout(std::string_view formula, int layout) {
  std::string text(formula);
  size_t at = 0;
  for (int line = 1; line < kSettingsLine && at != std::string::npos; ++line) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return text;
  const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
  const size_t column = at + kLayoutColumn - 1;
  if (column >= end || !ascii::is_digit(text[column]) || text.compare(at, 6, "matem.") != 0) return text;
  // One character is replaced, so `layout` must be 0 to 9.
  text[column] = char('0' + layout);
  return text;
}

std::optional<int> ask_keyboard(std::FILE* in, std::FILE* out) {
  char answer[64];
  for (;;) {
    std::fputs(kKeyboardQuestion, out);
    std::fflush(out);
    if (!std::fgets(answer, sizeof answer, in)) return std::nullopt;
    if (const std::optional<int> layout = layout_for_answer(answer)) return layout;
  }
}

bool can_ask_user() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }
