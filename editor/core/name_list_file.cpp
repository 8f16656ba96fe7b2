/*
 * Loads the recent names and the two entry numbers into the session, and writes them back through
 * separate work files. The load entry is set in memory on reading and is not saved with the names.
 * make_newest_name changes the list and both numbers but writes only the name list, so
 * write_cursor_file has to be called after it for the numbers to reach the disk.
 */
#include "editor/core/name_list_file.h"

#include <charconv>
#include <climits>

#include "common/base/dos_error.h"
#include "common/base/number_field.h"
#include "common/files/replacing_file.h"
#include "common/files/text_file.h"
#include "editor/core/editor.h"

namespace {

constexpr size_t kLongestName = 4096;  // names are kept whole
constexpr const char* kLoadFileEntry = " --- load file ---";
constexpr const char* kNoName = "xxxxxxxx.xxx";

bool is_space(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// One integer as a text-file integer read takes it: blanks and line ends
// skipped, 0 at the end of the file, anything but a number the error 106.
int read_integer(TextReader& file, const char* where) {
  while (is_space(file.peek())) file.get();
  // The 0 for a missing number lies outside the list, so read_name_list turns it into its default
  // entry.
  if (file.peek() < 0) return 0;
  std::string text;
  while (file.peek() >= 0 && !is_space(file.peek())) text += char(file.get());
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole word must be a number that fits 16 signed bits: "12x" and "40000" both raise the
  // error.
  if (ec != std::errc() || end != text.data() + text.size() || value < SHRT_MIN || value > SHRT_MAX)
    throw RuntimeError(dos::kInvalidNumber, where);
  return value;
}

}  // namespace

void read_name_list(Editor& ed) {
  TextReader names("name list");
  // Without a name list the cursor file is not even opened, and the numbers take their defaults.
  if (!names.open(kNameListFile)) {
    for (int i = 2; i <= kSavedNames; ++i) ed.session.name_list[size_t(i)].clear();
    ed.session.name_list[1] = kNoName;
    ed.session.name_index = 1;
    ed.session.name_prev = kNameListSize;
  } else {
    TextReader cursor("cursor file");
    if (!cursor.open(kCursorFile)) throw_file_error(cursor.open_errno(), FileOp::Open, "cursor file");
    // The order of the two reads is the order in which cursor_file_line writes the numbers.
    ed.session.name_index = read_integer(cursor, "cursor file");
    ed.session.name_prev = read_integer(cursor, "cursor file");
    // An entry outside the list would name no document at all.
    if (ed.session.name_index < 1 || ed.session.name_index > kNameListSize) ed.session.name_index = 1;
    if (ed.session.name_prev < 1 || ed.session.name_prev > kNameListSize) ed.session.name_prev = kNameListSize;
    for (int i = 1; i <= kSavedNames; ++i) {
      std::string name;
      names.read_line(name, kLongestName);
      ed.session.name_list[size_t(i)] = name;
    }
  }
  ed.session.name_list[kNameListSize] = kLoadFileEntry;
}

NameList with_newest_name(const NameList& list, std::string_view name) {
  NameList out = list;
  out[1] = std::string(name);
  // Reads from the old list, since shifting within `out` would copy the new name into each entry.
  // A name already listed is not taken out, so it then appears twice.
  for (int i = 2; i <= kSavedNames; ++i) out[size_t(i)] = list[size_t(i - 1)];
  return out;
}

// Entry 5 becomes 6 and 17 becomes 18, while 18 and 19 stay.
int prev_after_newest(int name_prev) { return name_prev >= kSavedNames ? name_prev : name_prev + 1; }

std::string cursor_file_line(int name_index, int name_prev) {
  // Entries have at most two digits, so a blank always parts the two fields for read_integer: 1
  // and 19 give "  1 19".
  return number_field(name_index, 3) + number_field(name_prev, 3);
}

void make_newest_name(Editor& ed, std::string_view name) {
  const NameList list = with_newest_name(ed.session.name_list, name);
  // The file is written before the session changes, so a write that throws leaves the list and
  // numbers in memory as they were.
  write_work_file(kNameListFile, "name list", [&](TextWriter& out) {
    for (int i = 1; i <= kSavedNames; ++i) out.write_line(list[size_t(i)]);
  });
  ed.session.name_list = list;
  ed.session.name_index = 1;
  ed.session.name_prev = prev_after_newest(ed.session.name_prev);
}

void write_cursor_file(const Editor& ed) {
  write_work_file(kCursorFile, "cursor file", [&](TextWriter& out) {
    out.write_line(cursor_file_line(ed.session.name_index, ed.session.name_prev));
  });
}
