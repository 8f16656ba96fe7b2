/*
 * Lets an outside program edit a UTF-8 copy in a scratch directory and carries a changed copy back
 * into the file. spell_check and edit_with_other_editor first settle which program to run, then
 * both go through edit_through_utf8_copy. A step that fails is told on the terminal and leaves the
 * file as it was.
 */
#include "pisar/utf8_editing.h"

#include <cstdlib>

#include "common/base/dos_error.h"
#include "common/files/replacing_file.h"
#include "common/files/text_file.h"
#include "common/hand_over/hand_over.h"
#include "common/tex/declared_encoding.h"
#include "pisar/files.h"
#include "pisar/process.h"
#include "pisar/scratch_dir.h"
#include "pisar/user_programs.h"
#include "pisar/utf8_copy.h"

namespace {

bool dictionary_installed(const std::string& name) {
  std::vector<std::string> dirs;
  if (const char* dicpath = std::getenv("DICPATH")) {
    std::string_view rest = dicpath;
    while (!rest.empty()) {
      const size_t colon = rest.find(':');
      dirs.emplace_back(rest.substr(0, colon));
      // npos + 1 wraps to 0, so without this test the last entry would be read again forever.
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  for (const char* dir : {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"}) dirs.push_back(dir);
  // An empty entry, as in "/a::/b", is skipped; it would otherwise look in the root directory.
  for (const std::string& dir : dirs)
    if (!dir.empty() && file_exists(dir + "/" + name + ".dic")) return true;
  return false;
}

// Puts the converted text in place of the file, keeping its access rights;
// a failure leaves the old file whole.
bool replace_file(Session& s, const std::string& path, const std::string& bytes) {
  try {
    ReplacingFile file(path, "copy back");
    file.out().write(bytes);
    file.commit();
    return true;
  } catch (const RuntimeError& e) {
    s.term.tell({"chyba " + std::to_string(e.code) + " pri zapise suboru " + printable(path)});
    return false;
  }
}

}  // namespace

// The order matters: spell_check takes the first one installed and names the front one when none
// is.
std::vector<Dictionary> dictionary_candidates(int code) {
  if (code == next_action::SpellCheck) return {{"sk_SK", "hunspell-sk"}};
  return {{"cs_CZ", "hunspell-cs"}, {"en_US", "hunspell-en-us"}};
}

void edit_through_utf8_copy(Session& s, const std::string& path, std::vector<std::string> command,
                            bool hide_position_line) {
  const auto original = read_whole_file(path);
  if (!original) {
    s.term.tell({"subor " + printable(path) + " sa neda citat"});
    return;
  }
  // The split comes before the conversion, so the tail keeps its original bytes and is never
  // converted.
  const PositionSplit parts = hide_position_line ? split_position_line(*original) : PositionSplit{*original, ""};
  const Utf8Copy copy = make_utf8_copy(parts.body, root_eight_bit_encoding(path));
  ScratchDir scratch;
  const std::string copy_path = scratch.file(name_part(path));
  if (!scratch.ok() || !write_file(copy_path, copy.text)) {
    s.term.tell({"nemozem zapisat kopiu suboru " + printable(path)});
    return;
  }
  command.push_back(copy_path);
  const int rc = run_child({.argv = command});
  s.term.after_child(true);
  // Only a negative result ends the work; after any other exit status the copy still decides.
  if (rc < 0) {
    s.term.tell({"nemozem spustit " + printable(command[0])});
    return;
  }
  const auto edited = read_whole_file(copy_path);
  // The comparison is with the text as written to the copy, so an unchanged copy never causes a
  // rewrite of the file.
  if (!edited || *edited == copy.text) return;
  const CopyBack back = copy_back(*edited, copy);
  if (!back.document) {
    // The message below names the copy, so it must outlive this function. A hidden position line
    // is the last line, so bad_line fits the document too.
    scratch.keep();
    s.term.tell({"riadok " + std::to_string(back.bad_line) + " ma znak, ktory v kodovani Kamenickych nie je;",
                 "subor " + printable(path) + " ostal nezmeneny,", "upravena kopia je v " + printable(copy_path)});
    return;
  }
  replace_file(s, path, *back.document + parts.tail);
}

void spell_check(Session& s, const std::string& path, int code) {
  const std::string hunspell = require_program(s, "hunspell", "hunspell");
  if (hunspell.empty()) return;
  const std::vector<Dictionary> candidates = dictionary_candidates(code);
  for (const Dictionary& d : candidates) {
    if (!dictionary_installed(d.name)) continue;
    // The input encoding is fixed because the copy is UTF-8 whatever the document's own encoding
    // is.
    edit_through_utf8_copy(s, path, {hunspell, "-t", "-i", "UTF-8", "-d", d.name}, true);
    return;
  }
  tell_missing(s, "slovnik " + candidates.front().name + " pre hunspell", candidates.front().package);
}

void edit_with_other_editor(Session& s, const std::string& path) {
  std::vector<std::string> command = other_editor_command(std::getenv("VISUAL"), std::getenv("EDITOR"));
  // For an editor other than vi, its own name also serves as the package name.
  const std::string program = require_program(s, command[0], command[0] == "vi" ? "vim-tiny" : command[0]);
  if (program.empty()) return;
  // Only the first word is replaced; options given in the variable, as in "emacs -nw", stay.
  command[0] = program;
  // Here the position line stays visible and is converted with the rest.
  edit_through_utf8_copy(s, path, command, false);
}
