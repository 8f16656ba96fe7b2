#include "editor/core/emergency_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "common/dos_error.h"
#include "common/text_file.h"
#include "editor/core/editor.h"
#include "editor/core/position_line.h"
#include "editor/core/saving.h"

namespace {

constexpr int kMaxNumber = 999;  // NAME.save.999 is the last name tried
constexpr size_t kBuffer = 24768;

std::string save_name(const std::string& file_name, int number) {
  std::string name = file_name + ".save";
  if (number > 0) name += "." + std::to_string(number);
  return name;
}

// Creates the first of the names that is free, exclusively and without
// following a link; the text may be private, so only its owner may read it.
int create_save_file(const std::string& file_name, std::string& name) {
  for (int number = 0; number <= kMaxNumber; ++number) {
    name = save_name(file_name, number);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes `write`'s text to a new save file beside `file_name`; returns the
// line that tells the user where it went, or that it could not be written.
std::string save_beside(const std::string& file_name, std::string_view what,
                        const std::function<void(TextWriter&)>& write) {
  std::string name;
  try {
    const int fd = create_save_file(file_name, name);
    if (fd < 0) throw_file_error(errno, FileOp::Open, "save");
    TextWriter out("save", kBuffer);
    out.attach(fd);
    write(out);
    out.close(/*sync=*/true);
  } catch (const RuntimeError& e) {
    return "chyba " + std::to_string(e.code) + " pri zapise suboru " + name + ": " + std::string(what) +
           " je strateny";
  }
  return std::string(what) + " je v subore " + name;
}

}  // namespace

std::string emergency_save(Editor& ed) {
  std::string told;
  if (ed.modified) {
    told = save_beside(ed.doc_name, "neulozeny text", [&](TextWriter& out) {
      write_document(ed, out, colour_field(ed.bg_colour, ed.doc_on_disk));
    });
  }
  if (ed.formula_dirty) {
    if (!told.empty()) told += '\n';
    told += save_beside(ed.formula_name, "neulozeny subor formul",
                        [&](TextWriter& out) { write_formula_text(ed, out); });
  }
  return told;
}
