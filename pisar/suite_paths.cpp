#include "pisar/suite_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/base/dos_error.h"
#include "common/files/replacing_file.h"
#include "common/files/text_file.h"
#include "pisar/keyboard_question.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSuiteName = "pisar";
constexpr const char* kFormulaFile = "latex.frm";

bool is_file(const std::string& path) {
  struct stat st;
  // stat follows links, so a link to a regular file counts and a dangling one does not.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_executable(const std::string& path) { return is_file(path) && ::access(path.c_str(), X_OK) == 0; }

// Installed, the suite's own libexec directory comes first: /usr/bin/editor
// of a Debian system is the system's editor (an alternative), not ours.
// In the build directory the programs stand beside the driver.
std::string find_suite_program(const std::string& exe_dir, const char* name) {
  for (const std::string& dir : {exe_dir + "/../libexec/" + kSuiteName, exe_dir}) {
    const std::string path = dir + "/" + name;
    if (is_executable(path)) return fs::path(path).lexically_normal().string();
  }
  return "";
}

// In the build directory the data is in share/pisar there (looked at
// first: a build directory may lie in another one); installed, in
// ../share/pisar.
std::string find_data_dir(const std::string& exe_dir) {
  // The formula file marks the right directory: a share/pisar without it is passed over.
  for (const std::string& dir : {exe_dir + "/share/" + kSuiteName, exe_dir + "/../share/" + kSuiteName})
    if (is_file(dir + "/" + kFormulaFile)) return fs::path(dir).lexically_normal().string();
  return "";
}

}  // namespace

std::string program_dir() {
  std::error_code ec;
  // Linux keeps the path of the running program in this link; when it cannot be read, the current
  // directory stands in.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

SuitePaths find_suite(const std::string& exe_dir) {
  SuitePaths s;
  s.data_dir = find_data_dir(exe_dir);
  s.editor = find_suite_program(exe_dir, "editor");
  s.helpview = find_suite_program(exe_dir, "helpview");
  s.zalom = find_suite_program(exe_dir, "zalom");
  return s;
}

std::string user_data_dir(const char* xdg_data_home, const char* home) {
  if (xdg_data_home != nullptr && xdg_data_home[0] == '/') return std::string(xdg_data_home) + "/" + kSuiteName;
  // With no HOME either, the path starts at the current directory: "./.local/share/pisar".
  const std::string home_dir = home != nullptr && home[0] != '\0' ? home : ".";
  return home_dir + "/.local/share/" + kSuiteName;
}

void write_formula_text(const std::string& path, std::string_view text) {
  ReplacingFile copy(path, "formula file", 32768, ReplacingFile::Target::Name);
  copy.set_mode(0644);
  copy.out().write(text);
  copy.commit();
}

std::string user_formula_file(const SuitePaths& suite, std::string& error) {
  const std::string dir = user_data_dir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  const std::string path = dir + "/" + kFormulaFile;
  if (is_file(path)) return path;
  if (suite.data_dir.empty()) {
    error = "nenasiel som dodany subor formul latex.frm";
    return "";
  }
  if (!make_private_directories(dir)) {
    error = "nemozem vytvorit adresar " + dir + ": " + std::strerror(errno);
    return "";
  }
  // Written as every work file is: through a new file that takes the name
  // in one step, so that an interrupted copy leaves no half file and
  // nothing planted under the name (a link) is written through.
  // The user is asked which letters the keyboard types; without a
  // terminal (a script) the shipped file is taken as it is.
  try {
    TextReader shipped("formula file");
    if (!shipped.open(suite.data_dir + "/" + kFormulaFile))
      throw_file_error(shipped.open_errno(), FileOp::Open, "formula file");
    std::string text;
    for (std::string_view chunk = shipped.read_chunk(); !chunk.empty(); chunk = shipped.read_chunk()) text += chunk;
    if (can_ask_user())
      if (const std::optional<int> layout = ask_keyboard(stdin, stdout)) text = with_start_layout(text, *layout);
    write_formula_text(path, text);
  } catch (const RuntimeError& e) {
    error = "nemozem vytvorit subor formul " + path + ": chyba " + std::to_string(e.code);
    return "";
  }
  return path;
}

std::string absolute_path(const std::string& path) {
  std::error_code ec;
  const fs::path abs = fs::absolute(path, ec);
  // Works on the text of the path alone: "a/../b" becomes "b" even where a is a link to elsewhere.
  return ec ? path : abs.lexically_normal().string();
}
