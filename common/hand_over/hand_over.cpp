/*
 * Converts the action file and the editor's command line between records and text, without opening
 * a file itself. The action file is read by taking lines off the front of a view, in the order in
 * which format_action_file() writes them, so the two lists of members must stay alike. Numbers
 * that cannot be read become defaults, but parse_action_file() refuses a text without a leading
 * code.
 */
#include "hand_over.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "common/base/number_field.h"
#include "common/files/text_file.h"

namespace {

// The number at the start of `s` after blanks, which `s` then loses.
std::optional<int> leading_number(std::string_view& s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end == s.data()) return std::nullopt;
  s.remove_prefix(size_t(end - s.data()));
  return value;
}

}  // namespace

std::string format_action_file(const ActionFile& a) {
  std::string out = number_field(a.next_action, 4) + number_field(a.doc_origin, 4) + "\r\n";
  for (const std::string* line : {&a.doc_name, &a.tail, &a.last_search, &a.clip}) out += *line + "\r\n";
  return out;
}

ActionFile read_action_lines(std::string_view text, bool& coded) {
  std::string_view codes = take_line(text);
  const std::optional<int> code = leading_number(codes);
  coded = code.has_value();
  ActionFile a;
  a.next_action = next_action::Code(code.value_or(next_action::None));
  // The first call has moved `codes` past its number, so "  11   2" gives 11 and then 2.
  a.doc_origin = doc_origin::Code(coded ? leading_number(codes).value_or(doc_origin::Unknown) : doc_origin::Unknown);
  for (std::string* line : {&a.doc_name, &a.tail, &a.last_search, &a.clip}) *line = std::string(take_line(text));
  return a;
}

std::optional<ActionFile> parse_action_file(std::string_view text) {
  bool coded = false;
  ActionFile a = read_action_lines(text, coded);
  if (!coded) return std::nullopt;
  return a;
}

std::vector<std::string> format_editor_arguments(const EditorArguments& a) {
  std::vector<std::string> args = {a.document, a.formula_file};
  // Arguments are told apart by place, so a log needs a LINE before it even when that is 0.
  if (a.line != 0 || !a.log.empty()) args.push_back(std::to_string(a.line));
  if (!a.log.empty()) args.push_back(a.log);
  return args;
}

namespace {

int line_number(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const std::optional<long> value = digits_value(text);
  if (!value) return 0;
  // Limited before the sign is applied: 3000000000 becomes 2147483647, whose negative also fits an
  // int.
  const int line = int(std::min<long>(*value, std::numeric_limits<int>::max()));
  return negative ? -line : line;
}

}  // namespace

EditorArguments parse_editor_arguments(const std::vector<std::string>& args) {
  const auto argument = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
  return {argument(0), argument(1), line_number(argument(2)), argument(3)};
}
