// The floors of the code, read from its sources: every quoted include of a
// folder names a header of that folder or of one it stands on, by its path
// from the tree's root (or, in the same folder, by its bare name); a path
// that climbs ("../", "./") is refused, since it would reach round the
// include roots. A unit test named after a module of a floor includes,
// through its helpers too, nothing above that floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = SOURCE_DIR;

// Each folder with the folders it may include from besides itself.
const std::map<std::string, std::set<std::string>>& floors() {
  using Set = std::set<std::string>;
  static const Set base = {};
  static const Set encodings = {"common/base"};
  static const Set files = {"common/base", "common/encodings"};
  static const Set hand_over = {"common/base", "common/encodings", "common/files"};
  static const Set terminal = {"common/base", "common/encodings", "common/files", "common/hand_over"};
  static const Set tex_files = {"common/base", "common/encodings", "common/files"};
  static const Set common = {"common/base",      "common/encodings", "common/files",
                             "common/hand_over", "common/terminal",  "common/tex"};
  const auto with = [](Set below, std::initializer_list<const char*> more) {
    below.insert(more.begin(), more.end());
    return below;
  };
  static const Set core = common;
  static const Set editing = with(core, {"editor/core"});
  static const Set tex = with(editing, {"editor/editing"});
  static const Set upper = with(tex, {"editor/tex"});
  static const Set top = with(upper, {"editor/formulas", "editor/navigation"});
  static const Set program = with(top, {"editor/top"});
  // The driver runs no screen of its own: no terminal.
  static const Set driver = {"common/base", "common/encodings", "common/files", "common/hand_over", "common/tex"};
  static const std::map<std::string, Set> all = {
      {"common/base", base},
      {"common/encodings", encodings},
      {"common/files", files},
      {"common/hand_over", hand_over},
      {"common/terminal", terminal},
      {"common/tex", tex_files},
      {"editor/core", core},
      {"editor/editing", editing},
      {"editor/tex", tex},
      {"editor/formulas", upper},
      {"editor/navigation", upper},
      {"editor/top", top},
      {"editor", program},
      {"helpview", common},
      {"zalom", common},
      {"pisar", driver},
  };
  return all;
}

std::vector<std::string> quoted_includes(const fs::path& file) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> names;
  std::ifstream in(file);
  std::smatch m;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, m, include)) names.push_back(m[1]);
  return names;
}

bool climbs(const std::string& name) {
  return name.rfind("./", 0) == 0 || name.rfind("../", 0) == 0 || name.find("/../") != std::string::npos ||
         name.find("/./") != std::string::npos;
}

// The folder (from the root) of the header an include names in `from`.
std::string folder_of(const std::string& name, const std::string& from) {
  if (name.find('/') == std::string::npos) return from;
  return fs::path(name).parent_path().string();
}

std::vector<fs::path> sources_in(const std::string& folder) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(kRoot / folder)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(Floors, EveryIncludeLooksDownOrAside) {
  for (const auto& [folder, below] : floors())
    for (const fs::path& file : sources_in(folder))
      for (const std::string& name : quoted_includes(file)) {
        const std::string where = fs::relative(file, kRoot).string() + " includes \"" + name + "\"";
        EXPECT_FALSE(climbs(name)) << where << ": a climbing path reaches round the floors";
        const std::string target = folder_of(name, folder);
        EXPECT_TRUE(target == folder || below.count(target)) << where << ": not a floor below " << folder;
        EXPECT_TRUE(fs::exists(kRoot / target / fs::path(name).filename())) << where << ": no such header";
      }
}

// The floor folders a test's file reaches through its includes, the test
// helpers' included too.
void reached_floors(const fs::path& file, std::set<std::string>& reached, std::set<fs::path>& seen) {
  if (!seen.insert(file).second) return;
  for (const std::string& name : quoted_includes(file)) {
    const std::string folder = folder_of(name, fs::relative(file.parent_path(), kRoot).string());
    if (folder.rfind("tests", 0) == 0)
      reached_floors(kRoot / folder / fs::path(name).filename(), reached, seen);
    else
      reached.insert(folder);
  }
}

// The floor folder that holds a module of this name, if any.
std::string module_floor(const std::string& module) {
  for (const auto& [folder, below] : floors())
    if (folder != "editor" &&
        (fs::exists(kRoot / folder / (module + ".h")) || fs::exists(kRoot / folder / (module + ".cpp"))))
      return folder;
  return "";
}

TEST(Floors, AFloorsTestsIncludeNothingAboveIt) {
  for (const auto& e : fs::directory_iterator(kRoot / "tests" / "unit")) {
    const std::string file = e.path().filename().string();
    const size_t suffix = file.rfind("_test.cpp");
    if (suffix == std::string::npos || suffix + 9 != file.size()) continue;
    const std::string floor = module_floor(file.substr(0, suffix));
    if (floor.empty()) continue;
    std::set<std::string> reached;
    std::set<fs::path> seen;
    reached_floors(e.path(), reached, seen);
    for (const std::string& folder : reached)
      EXPECT_TRUE(folder == floor || floors().at(floor).count(folder))
          << file << " tests " << floor << " but reaches " << folder;
  }
}

TEST(Floors, AClimbingIncludeIsFound) {
  EXPECT_TRUE(climbs("../navigation/search.h"));
  EXPECT_TRUE(climbs("./ascii.h"));
  EXPECT_TRUE(climbs("editor/tex/../top/main_loop.h"));
  EXPECT_FALSE(climbs("editor/navigation/search.h"));
  EXPECT_FALSE(climbs("ascii.h"));
}

}  // namespace
