#include "editor/core/emergency_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "common/dos_error.h"
#include "common/text_file.h"
#include "editor/core/editor.h"
#include "common/position_line.h"
#include "editor/core/saving.h"

namespace {

constexpr int kMaxNumber = 999;  // NAME.save.999 is the last name tried
constexpr size_t kBuffer = 24768;

// NAME.save, NAME.save.1, ...; of a name too long for them, its end gives
// way, so that the rescue always has a name.
std::string save_name(const std::string& file_name, int number) {
  std::string suffix = ".save";
  if (number > 0) suffix += "." + std::to_string(number);
  const size_t slash = file_name.rfind('/');
  const std::string dir = directory_of(file_name);
  const std::string base = slash == std::string::npos ? file_name : file_name.substr(slash + 1);
  const std::string name = fitting_name(dir, base, suffix);
  return slash == std::string::npos ? name : file_name.substr(0, slash + 1) + name;
}

// The text is written to a file without a name in the save file's
// directory, so that a save cut short (a full disk, a kill) leaves no
// half file behind; the text may be private, so only its owner may read
// it. A file system without such files gets a hidden temporary name.
int create_unnamed_file(const std::string& dir, std::string& temp) {
  const int fd = ::open(dir.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  temp = dir + "/.save-XXXXXX";
  const int named = ::mkostemp(temp.data(), O_CLOEXEC);
  if (named < 0) temp.clear();
  return named;
}

// Gives the written file the first of the names that is free; a name that
// exists (a file, a link) is never touched.
bool link_first_free_name(int fd, const std::string& temp, const std::string& file_name, std::string& name) {
  const std::string from = temp.empty() ? "/proc/self/fd/" + std::to_string(fd) : temp;
  const int flags = temp.empty() ? AT_SYMLINK_FOLLOW : 0;
  for (int number = 0; number <= kMaxNumber; ++number) {
    name = save_name(file_name, number);
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, name.c_str(), flags) == 0) return true;
    if (errno != EEXIST) return false;
  }
  errno = EEXIST;
  return false;
}

// What a save beside a file did: the line that tells the user where the
// text went, or that it could not be written (and then nothing is left of
// it).
struct Rescue {
  bool saved;
  std::string told;
};

// Writes `write`'s text to a new save file beside `file_name`, wholly on
// the disk before it takes its name.
Rescue save_beside(const std::string& file_name, std::string_view what,
                   const std::function<void(TextWriter&)>& write) {
  std::string name = save_name(file_name, 0), temp;
  TextWriter out("save", kBuffer);
  try {
    const int fd = create_unnamed_file(directory_of(file_name), temp);
    if (fd < 0) throw_file_error(errno, FileOp::Open, "save");
    out.attach(fd);
    write(out);
    out.sync();
    if (!link_first_free_name(fd, temp, file_name, name)) throw_file_error(errno, FileOp::Write, "save");
    out.close();
  } catch (const RuntimeError& e) {
    out.abandon();
    if (!temp.empty()) ::unlink(temp.c_str());
    return {false, "chyba " + std::to_string(e.code) + " pri zapise suboru " + name + ": " + std::string(what) +
                       " je strateny"};
  }
  if (!temp.empty()) ::unlink(temp.c_str());
  return {true, std::string(what) + " je v subore " + name};
}

// The file named like `file` in the document's directory.
std::string document_directory_file(const std::string& doc_name, const std::string& file) {
  const size_t slash = file.rfind('/');
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  return doc_name.find('/') == std::string::npos ? name : directory_of(doc_name) + "/" + name;
}

}  // namespace

std::string emergency_save(Editor& ed) {
  std::string told;
  if (ed.modified) {
    told = save_beside(ed.doc_name, "neulozeny text", [&](TextWriter& out) {
      write_document(ed, out, colour_field(ed.bg_colour, ed.doc_on_disk));
    }).told;
  }
  if (ed.formula_dirty) {
    if (!told.empty()) told += '\n';
    const auto write = [&](TextWriter& out) { write_formula_text(ed, out); };
    const Rescue rescue = save_beside(ed.formula_name, "neulozeny subor formul", write);
    told += rescue.told;
    // The formula file's directory is often why the file could not be
    // written: the changes then go beside the document.
    const std::string beside_document = document_directory_file(ed.doc_name, ed.formula_name);
    if (!rescue.saved && beside_document != ed.formula_name)
      told += '\n' + save_beside(beside_document, "neulozeny subor formul", write).told;
  }
  return told;
}
