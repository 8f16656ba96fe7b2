// The unit tests keep the position lines of converted documents in a
// directory of their own, never in the user's ~/.local/state.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

struct StateHomeOfTheTests {
  StateHomeOfTheTests() {
    std::string dir = (std::filesystem::temp_directory_path() / "suite-state-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) return;
    path = dir;
    ::setenv("XDG_STATE_HOME", path.c_str(), 1);
  }
  ~StateHomeOfTheTests() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

const StateHomeOfTheTests state_home;

}  // namespace
