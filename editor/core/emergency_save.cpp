#include "editor/core/emergency_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <vector>

#include "common/base/dos_error.h"
#include "common/files/text_file.h"
#include "common/hand_over/position_line.h"
#include "common/hand_over/position_store.h"
#include "editor/core/editor.h"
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

// What a save beside a file did: the name it took, or why it failed (and
// then nothing is left of it).
struct Rescue {
  bool saved = false;
  std::string name;
  int error = 0;  // the DOS error code of the failure
};

// Writes `write`'s text to a new save file beside `file_name`, wholly on
// the disk before it takes its name.
Rescue save_beside(const std::string& file_name, const std::function<void(TextWriter&)>& write) {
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
    return {false, name, e.code};
  }
  if (!temp.empty()) ::unlink(temp.c_str());
  return {true, name, 0};
}

// The file named like `file` in the directory `dir`.
std::string file_in(const std::string& dir, const std::string& file) {
  const size_t slash = file.rfind('/');
  return in_dir(dir, slash == std::string::npos ? file : file.substr(slash + 1));
}

// Where a rescue of `file_name` may go, in order: beside it, then (when its
// directory takes no file: no right to write, a full disk) the suite's
// state directory, then the temporary directory.
std::vector<std::string> rescue_places(const std::string& file_name) {
  std::vector<std::string> places = {file_name};
  if (const std::string state = state_directory(); !state.empty()) places.push_back(file_in(state, file_name));
  const char* tmp = std::getenv("TMPDIR");
  places.push_back(file_in(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp", file_name));
  return places;
}

// The first of the places that takes the text; of none, the failure beside
// the file.
Rescue save_somewhere(const std::vector<std::string>& places, const std::function<void(TextWriter&)>& write) {
  Rescue first_failure;
  for (size_t i = 0; i < places.size(); ++i) {
    if (i > 0) make_private_directories(directory_of(places[i]));
    const Rescue rescue = save_beside(places[i], write);
    if (rescue.saved) return rescue;
    if (i == 0) first_failure = rescue;
  }
  return first_failure;
}

std::string failure_told(const Rescue& r, std::string_view what) {
  return "chyba " + std::to_string(r.error) + " pri zapise suboru " + r.name + ": " + std::string(what) +
         " je strateny";
}

// The document's text. A text longer than a start loads goes into parts
// that each load, one save file for each, in the order of the text; a
// part never ends inside the rows of one line of the file.
std::string rescue_document(Editor& ed) {
  const std::vector<std::string> places = rescue_places(ed.doc.name);
  if (fits_a_load(ed)) {
    const Rescue r = save_somewhere(
        places, [&](TextWriter& out) { write_document(ed, out, colour_field(ed.modes.bg_colour, ed.doc.on_disk)); });
    return r.saved ? "neulozeny text je v subore " + r.name : failure_told(r, "neulozeny text");
  }
  std::string names;
  for (int first = 1; first <= ed.doc.line_count;) {
    int last = std::min(ed.doc.line_count, first + ed.doc.lines_max - 2);
    while (last > first && last < ed.doc.line_count && ed.doc.line_table.continued(last)) --last;
    const Rescue r = save_somewhere(places, [&](TextWriter& out) { write_document_lines(ed, out, first, last); });
    if (!r.saved)
      return failure_told(r, names.empty() ? "neulozeny text" : "zvysok neulozeneho textu") +
             (names.empty() ? "" : "\nneulozeny text od zaciatku je v suboroch" + names);
    names += " " + r.name;
    first = last + 1;
  }
  return "neulozeny text (" + std::to_string(ed.doc.line_count) +
         " riadkov, viac nez sa da otvorit naraz) je po castiach v suboroch" + names;
}

}  // namespace

std::string emergency_save(Editor& ed) {
  std::string told;
  if (ed.doc.modified) told = rescue_document(ed);
  if (ed.session.formula_dirty) {
    if (!told.empty()) told += '\n';
    // The formula file's directory is often why the file could not be
    // written: the changes then go beside the document first.
    std::vector<std::string> places = rescue_places(ed.session.formula_name);
    const std::string beside_document = file_in(directory_of(ed.doc.name), ed.session.formula_name);
    if (beside_document != ed.session.formula_name) places.insert(places.begin() + 1, beside_document);
    const Rescue r = save_somewhere(places, [&](TextWriter& out) { write_formula_text(ed, out); });
    told += r.saved ? "neulozeny subor formul je v subore " + r.name : failure_told(r, "neulozeny subor formul");
  }
  return told;
}
