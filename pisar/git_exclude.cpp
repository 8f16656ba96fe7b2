#include "pisar/git_exclude.h"

#include <filesystem>

#include "common/files/text_file.h"
#include "common/hand_over/hand_over.h"
#include "pisar/files.h"

namespace fs = std::filesystem;

const char* const kWorkFilePatterns[] = {kActionFile,  "meno.tmz",     "cursor.tmz",    "zzzzzzzz.~~~",
                                         "texxblok.*", "rrrzalom.tmz", "origgggg*.tmz", nullptr};

namespace {

constexpr std::string_view kHeading = "# the LaTeX editor suite's own files (pisar)";

// The repository a ".git" file points to: "gitdir: PATH", PATH relative to
// the file's directory.
std::optional<fs::path> pointed_git_dir(const fs::path& dot_git) {
  const std::optional<std::string> text = read_whole_file(dot_git.string());
  if (!text || !text->starts_with("gitdir:")) return std::nullopt;
  std::string_view rest = std::string_view(*text).substr(7);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const fs::path path(std::string(take_line(rest)));
  return path.is_absolute() ? path : dot_git.parent_path() / path;
}

// The repository's own directory of a linked work tree's git directory.
fs::path common_dir(const fs::path& git_dir) {
  const std::optional<std::string> text = read_whole_file((git_dir / "commondir").string());
  if (!text) return git_dir;
  std::string_view rest = *text;
  const fs::path path(std::string(take_line(rest)));
  return path.is_absolute() ? path : git_dir / path;
}

bool has_line(std::string_view text, std::string_view line) {
  while (!text.empty())
    if (take_line(text) == line) return true;
  return false;
}

}  // namespace

std::optional<std::string> git_exclude_file(const std::string& dir) {
  std::error_code ec;
  fs::path at = fs::weakly_canonical(fs::absolute(dir, ec), ec);
  if (ec) return std::nullopt;
  for (;; at = at.parent_path()) {
    const fs::path dot_git = at / ".git";
    if (fs::is_directory(dot_git, ec)) return (dot_git / "info" / "exclude").string();
    if (fs::is_regular_file(dot_git, ec)) {
      const std::optional<fs::path> git_dir = pointed_git_dir(dot_git);
      if (!git_dir) return std::nullopt;
      return (common_dir(*git_dir) / "info" / "exclude").lexically_normal().string();
    }
    if (at == at.parent_path()) return std::nullopt;
  }
}

std::string with_work_file_patterns(std::string_view exclude) {
  std::string added;
  for (const char* const* p = kWorkFilePatterns; *p; ++p)
    if (!has_line(exclude, *p)) added += std::string(*p) + "\n";
  if (added.empty()) return std::string(exclude);
  std::string text(exclude);
  if (!text.empty() && text.back() != '\n') text += '\n';
  if (!has_line(exclude, kHeading)) text += std::string(kHeading) + "\n";
  return text + added;
}

void exclude_work_files_from_git(const std::string& dir) {
  const std::optional<std::string> exclude = git_exclude_file(dir);
  if (!exclude) return;
  const std::string old = read_whole_file(*exclude).value_or("");
  const std::string text = with_work_file_patterns(old);
  if (text == old) return;
  std::error_code ec;
  fs::create_directories(fs::path(*exclude).parent_path(), ec);
  write_file(*exclude, text);
}
