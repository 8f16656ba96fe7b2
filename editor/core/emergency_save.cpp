#include "editor/core/emergency_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/dos_error.h"
#include "common/text_file.h"
#include "editor/core/editor.h"
#include "editor/core/position_line.h"
#include "editor/core/saving.h"

namespace {

constexpr int kMaxNumber = 999;  // NAME.save.999 is the last name tried
constexpr size_t kBuffer = 24768;

std::string save_name(const std::string& doc_name, int number) {
  std::string name = doc_name + ".save";
  if (number > 0) name += "." + std::to_string(number);
  return name;
}

// Creates the first of the names that is free, exclusively and without
// following a link; the text may be private, so only its owner may read it.
int create_save_file(const std::string& doc_name, std::string& name) {
  for (int number = 0; number <= kMaxNumber; ++number) {
    name = save_name(doc_name, number);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::string emergency_save(Editor& ed) {
  if (!ed.modified) return "";
  std::string name;
  try {
    const int fd = create_save_file(ed.doc_name, name);
    if (fd < 0) throw_file_error(errno, FileOp::Open, "save");
    TextWriter out("save", kBuffer);
    out.attach(fd);
    write_document(ed, out, colour_field(ed.bg_colour, ed.doc_on_disk));
    out.close(/*sync=*/true);
  } catch (const RuntimeError& e) {
    return "chyba " + std::to_string(e.code) + " pri zapise suboru " + name + ": neulozeny text je strateny";
  }
  return "neulozeny text je v subore " + name;
}
