// Where the driver finds the suite: the other programs, the shared data
// (the shipped formula file, the help file, the TeX support files) and the
// user's own formula file.
#pragma once
#include <string>
#include <string_view>

struct SuitePaths {
  std::string data_dir;  // holds latex.frm, latex.hlp and tex/
  std::string editor;    // the programs, full paths
  std::string helpview;
  std::string zalom;
};

// The directory of the running program.
std::string program_dir();

// The programs beside the driver (the build tree, or PREFIX/bin) or in
// PREFIX/libexec/pisar; the data in PREFIX/share/pisar when installed, else
// in share/pisar of the build directory (a link to the source tree's
// data). Empty fields for what is not found.
SuitePaths find_suite(const std::string& exe_dir);

// The user's data directory for the suite: $XDG_DATA_HOME/pisar, or
// ~/.local/share/pisar when XDG_DATA_HOME is unset or not absolute.
std::string user_data_dir(const char* xdg_data_home, const char* home);

// The user's formula file: made from the shipped one on first use, since
// the editor writes its database back into it; on a terminal the user is
// asked then which letters the keyboard types (the starting layout). The
// path, or empty with `error` set.
std::string user_formula_file(const SuitePaths& suite, std::string& error);
// Writes a formula file whole (a new file that takes the name).
void write_formula_text(const std::string& path, std::string_view text);

// `path` made absolute against the current directory.
std::string absolute_path(const std::string& path);
