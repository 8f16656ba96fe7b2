// What the editor and the driver hand each other, read from any bytes:
// the position line, the action file, the editor's command line and the
// position store beside a document. What a reader accepts, the writer
// writes so that the reader gives it back.
//
// The first byte chooses the reader; the rest is its input.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/hand_over/hand_over.h"
#include "common/hand_over/position_line.h"
#include "common/hand_over/position_store.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void position_line(std::string_view line) {
  const auto fields = parse_position_line(line);
  FUZZ_CHECK(!fields || is_position_line(line), "fields of a line that is no position line");
  if (!fields) return;
  const std::string again = format_position_line(*fields);
  FUZZ_CHECK(is_position_line(again), "a written position line is not taken for one");
  const auto back = parse_position_line(again);
  FUZZ_CHECK(back && *back == *fields, "the fields do not come back");
}

bool one_line(const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; }

void action_file(std::string_view text) {
  const auto action = parse_action_file(text);
  if (!action) return;
  // The codes are right-aligned in 4 characters each: one of 4 digits
  // would run into the other, and no program writes one.
  const auto fits = [](int code) { return code > -100 && code < 1000; };
  if (!fits(action->next_action) || !fits(action->doc_origin)) return;
  for (const std::string* line : {&action->doc_name, &action->tail, &action->last_search, &action->clip})
    if (!one_line(*line)) return;  // a lone CR inside a line is the file's, not a line end
  const auto back = parse_action_file(format_action_file(*action));
  FUZZ_CHECK(back && *back == *action, "the action file does not come back");
}

void editor_arguments(std::string_view text) {
  std::vector<std::string> args;
  for (size_t at = 0; at <= text.size() && args.size() < 6;) {
    const size_t end = std::min(text.find('\0', at), text.size());
    args.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  const EditorArguments a = parse_editor_arguments(args);
  FUZZ_CHECK(parse_editor_arguments(format_editor_arguments(a)) == a, "the editor's arguments do not come back");
}

// The store's file for doc.tex holds the input.
void position_store(std::string_view bytes) {
  fuzz::empty_scratch_directory();
  const std::string file = position_store_file("doc.tex");
  FUZZ_CHECK(!file.empty(), "no store file with a state directory");
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  fuzz::write_file(file, bytes);
  // The stored line is read as the loader reads it: parsed, or ignored.
  if (const auto line = read_stored_position_line("doc.tex")) position_line(*line);
  if (const auto columns = read_stored_columns("doc.tex"))
    FUZZ_CHECK(columns->cur_col >= 1 && columns->jump_col >= 1, "a column before the first");
  if (const auto lines = read_document_state("doc.tex", ".shell", 4)) FUZZ_CHECK(lines->size() <= 4, "too many lines");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::enter_scratch_directory();
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0: position_line(input); break;
    case 1: action_file(input); break;
    case 2: editor_arguments(input); break;
    default: position_store(input); break;
  }
  return 0;
}
