// The suite's own files beside a document in a git work tree stay out of
// `git status`: they are listed once in the clone's .git/info/exclude,
// which is local to the clone and never committed.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// The patterns of the suite's files: the action file, the name list and
// cursor files, the backup, the block export with what typesetting it
// leaves, and zalom's work file and kept originals.
extern const char* const kWorkFilePatterns[];

// The exclude file of the git repository that `dir` lies in (its
// .git/info/exclude, of the main repository for a linked work tree);
// nothing outside a work tree.
std::optional<std::string> git_exclude_file(const std::string& dir);

// `exclude` with the patterns it lacks added, each on a line of its own
// under a comment line; the text itself when it has them all.
std::string with_work_file_patterns(std::string_view exclude);

// Adds what is missing to the exclude file of the repository `dir` lies
// in; nothing outside a work tree. A file that cannot be written is left:
// the files then merely show in `git status`.
void exclude_work_files_from_git(const std::string& dir);
