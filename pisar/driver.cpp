#include "pisar/driver.h"

#include <langinfo.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "common/base/dos_error.h"
#include "common/base/program_options.h"
#include "common/files/file_stamp.h"
#include "common/files/text_file.h"
#include "common/hand_over/cursor_place.h"
#include "common/hand_over/hand_over.h"
#include "common/hand_over/position_store.h"
#include "common/hand_over/source_places.h"
#include "common/tex/root_document.h"
#include "common/tex/tex_log_messages.h"
#include "pisar/block_lines.h"
#include "pisar/command_line.h"
#include "pisar/directory_lock.h"
#include "pisar/files.h"
#include "pisar/git_exclude.h"
#include "pisar/keyboard_question.h"
#include "pisar/long_line_refusal.h"
#include "pisar/pdf_view.h"
#include "pisar/preamble.h"
#include "pisar/process.h"
#include "pisar/scratch_dir.h"
#include "pisar/session.h"
#include "pisar/shell_escape.h"
#include "pisar/source_page.h"
#include "pisar/tex_log.h"
#include "pisar/typesetting.h"
#include "pisar/utf8_copy.h"
#include "pisar/utf8_editing.h"

namespace {

// Editor runs this short that end with the same step again and again, with
// no step between them that waited for the user, mean the loop would only
// spin.
constexpr auto kQuickRun = std::chrono::milliseconds(500);
constexpr int kQuickRunsAllowed = 3;

// How the editor is started next: the document, argument 3 and argument 4.
struct EditorStart {
  std::string doc_name;
  int line = 0;
  std::string log;
};

// What a step leaves for the loop.
struct StepOutcome {
  bool end = false;
  EditorStart next;
  bool waited_for_user = false;
  int exit_code = 0;  // of the driver, when the loop ends
};

// Back to the editor on the document, with no line to go to.
StepOutcome resume(const std::string& doc, bool waited_for_user) { return {false, {doc, 0, ""}, waited_for_user, 0}; }

// Children show UTF-8 (the text of a PDF, a UTF-8 copy), whatever the
// locale the driver was started in.
void use_utf8_for_children() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return;
  const char* all = std::getenv("LC_ALL");
  ::setenv(all != nullptr && all[0] != '\0' ? "LC_ALL" : "LC_CTYPE", "C.UTF-8", 1);
}

// A directory the editor can write its files into: tried by making a file.
bool directory_writable(const std::string& dir, std::string& why) {
  std::string probe = dir + "/.pisar-probe-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// Argument 3 for an error on line k of the block export file (of a
// chapter: in its root's preamble); 0 for none.
int block_error_line(const std::string& doc_name, int k, bool chapter) {
  if (k == 0) return 0;
  const auto exported = read_whole_file(kBlockFile);
  const auto doc = read_whole_file(doc_name);
  return block_error_argument(k, exported ? count_lines(*exported) : 0,
                              doc ? block_place(*doc, read_stored_position_line(doc_name)) : std::nullopt, chapter);
}

// The file (as the working directory sees it) and line of the first error
// of typesetting `file` in the document's files: the document itself, or a
// chapter it includes, also in another directory; nothing when the log
// names no line there.
std::optional<std::pair<std::string, int>> error_place(const std::string& file, const TypesetResult& r) {
  const auto log = read_whole_file(r.log);
  const std::optional<TexLogMessage> error = log ? first_tex_error(*log) : std::nullopt;
  if (!error || error->line == 0 || error->file.empty() || error->file.starts_with('/')) return std::nullopt;
  if (error->file == r.job_file) return std::pair{file, error->line};
  const std::string path = std::filesystem::path(in_dir(dir_part(file), error->file)).lexically_normal().string();
  // The editor goes on only in a .tex file of the document.
  if (!file_exists(path) || !is_tex_name(path)) return std::nullopt;
  return std::pair{path, error->line};
}

// A LaTeX package or class that the run did not find: the Debian package
// that brings it is named, as for a missing program, and the editor goes
// to the line that loads it (in a preamble file of the root too; TeX
// itself names the line it had read on to). Returns that place.
std::optional<std::pair<std::string, int>> missing_package(Session& s, const std::string& root,
                                                           const std::string& log) {
  const auto text = read_whole_file(log);
  const std::string file = text ? missing_tex_file(*text) : "";
  if (file.empty()) return std::nullopt;
  const auto table = read_whole_file(s.suite.data_dir + "/tex-packages.txt");
  const std::string package = table ? package_of_tex_file(*table, file) : "";
  if (!package.empty()) tell_missing(s, "subor " + printable(file) + " pre LaTeX", package);
  const auto place = loading_place(preamble_files(root), file);
  if (!place || !is_tex_name(place->first)) return std::nullopt;
  return place;
}

StepOutcome after_typesetting(Session& s, const std::string& file, bool full, bool block, const ActionFile& a) {
  StepOutcome out = resume(a.doc_name, false);
  // A chapter's block stands in its root's preamble, which may name the
  // root's own files.
  const std::string root = block ? root_document(a.doc_name) : a.doc_name;
  const bool chapter = root != a.doc_name;
  const TypesetResult r = typeset(s, file, full, chapter ? absolute_path(dir_part(root)) : "", block ? root : "");
  if (!r.started) {
    out.waited_for_user = true;
    return out;
  }
  out.next.log = r.log;
  if (!r.ok) {
    if (block) {
      out.next.line = block_error_line(a.doc_name, r.error_line, chapter);
    } else if (const auto place = error_place(file, r)) {
      out.next.doc_name = place->first;
      out.next.line = place->second;
    }
    if (const auto place = missing_package(s, file, r.log); place && !block) {
      out.next.doc_name = place->first;
      out.next.line = place->second;
    }
    return out;
  }
  out.waited_for_user = show_pdf(s, r.pdf, false, cursor_pdf_place(a.doc_name, r.pdf, s.cursor_file));
  return out;
}

std::string pdf_of(const std::string& file) { return in_dir(dir_part(file), stem_of(name_part(file)) + ".pdf"); }

// Code 11: the end, unless the editor refused the document, which it then
// says on its standard error (`said`) as well as on the screen. Its
// message is left shown until a key (leaving the alternate screen would
// take it away); a too long line can be folded with one key, after which
// the editor starts again; otherwise the loop ends as a failure, with the
// message on the standard error.
StepOutcome after_quitting(Session& s, const ActionFile& a, const std::string& said) {
  if (said.empty()) return {true, {}, false, 0};
  const auto doc = read_whole_file(a.doc_name);
  if (doc && refused_for_long_line(*doc) && !s.suite.zalom.empty()) {
    s.term.line(18, "z = zalomit dlhe riadky programom zalom (povodny subor ostane v origgggg.tmz)");
    s.term.line(19, "ina klavesa = koniec");
    const int key = s.term.key();
    if (key == 'z' || key == 'Z') {
      run_child({.argv = {s.suite.zalom, a.doc_name}});
      s.term.after_child(false);
      s.term.at_cursor("stlac klavesu");  // below zalom's counts
      s.term.key();
      return resume(a.doc_name, true);
    }
  } else {
    s.term.line(18, "stlac klavesu");
    s.term.key();
  }
  s.term.leave();
  std::fputs(said.c_str(), stderr);
  return {true, {}, false, 1};
}

StepOutcome perform(Session& s, const ActionFile& a, const std::string& editor_said) {
  const std::string& doc = a.doc_name;
  namespace na = next_action;
  // A root comment that names no document of TeX's typesets nothing.
  const bool typesets = a.next_action == na::Typeset || a.next_action == na::TypesetFull ||
                        a.next_action == na::TypesetBlock || a.next_action == na::TypesetFormulaBlock;
  if (const std::string refused = typesets ? refused_root(doc) : ""; !refused.empty()) {
    s.term.tell({"% !TeX root = " + printable(refused), "nie je dokument .tex s \\documentclass: neprekladam"});
    return resume(doc, true);
  }
  switch (a.next_action) {
    case na::Typeset:
    case na::TypesetFull: {
      // A chapter that no document includes is no document for TeX.
      const std::string root = root_document(doc);
      if (!holds_document_class(root)) {
        s.term.tell({"nenasiel som hlavny dokument pre " + printable(doc) + ": neprekladam",
                     "(ziadny .tex s \\documentclass v jeho adresari ani nad nim ho nevklada;",
                     " hlavny dokument urci riadok % !TeX root = MENO.tex)"});
        return resume(doc, true);
      }
      return after_typesetting(s, root, a.next_action == na::TypesetFull, false, a);
    }
    case na::TypesetBlock:
    case na::TypesetFormulaBlock: return after_typesetting(s, kBlockFile, false, true, a);
    case na::View: {
      const std::string pdf = pdf_of(root_document(doc));
      return resume(doc, show_pdf(s, pdf, false, cursor_pdf_place(doc, pdf, s.cursor_file)));
    }
    case na::ViewBlock:
    case na::ViewSecond: return resume(doc, show_pdf(s, pdf_of(kBlockFile), a.next_action == na::ViewSecond));
    case na::SpellCheck:
    case na::SpellCheckOther: spell_check(s, doc, a.next_action); return resume(doc, true);
    case na::EditWithOther:
    case na::EditFormulas:
      edit_with_other_editor(s, a.next_action == na::EditWithOther ? doc : s.formula_file);
      return resume(doc, true);
    case na::Help:
      if (s.suite.helpview.empty()) {
        s.term.tell({"nenasiel som program helpview"});
      } else {
        run_child({.argv = {s.suite.helpview, s.suite.data_dir}});
        s.term.after_child(true);
      }
      return resume(doc, true);
    case na::Quit: return after_quitting(s, a, editor_said);
    default:
      s.term.tell({"neznamy kod " + std::to_string(a.next_action) + " v subore " + kActionFile});
      return resume(doc, true);
  }
}

std::vector<std::string> editor_argv(const Session& s, const EditorStart& start) {
  std::vector<std::string> argv = {s.suite.editor};
  for (std::string& a : format_editor_arguments({start.doc_name, s.formula_file, start.line, start.log}))
    argv.push_back(std::move(a));
  return argv;
}

void print_error(const std::string& text) { std::fprintf(stderr, "pisar: %s\n", text.c_str()); }

// The loop itself; returns the exit code.
int run_loop(Session& s, EditorStart start, const std::string& errors_file) {
  int quick_runs = 0;
  std::optional<ActionFile> last;
  for (;;) {
    const FileStamp before = file_stamp(kActionFile);
    const auto started = std::chrono::steady_clock::now();
    ::unlink(s.cursor_file.c_str());
    Child editor{.argv = editor_argv(s, start), .env = {{kCursorFileVariable, s.cursor_file}}, .errors = errors_file};
    if (s.places_fd >= 0) {
      editor.env.emplace_back(kPlacesFdVariable, std::to_string(s.places_fd));
      editor.keep_fd = s.places_fd;
    }
    const int rc = run_child(editor);
    const bool quick = std::chrono::steady_clock::now() - started < kQuickRun;
    s.term.after_child(false);
    const std::string said = read_whole_file(errors_file).value_or("");
    if (rc != 0) {
      s.term.leave();
      std::fputs(said.c_str(), stderr);
      print_error(rc < 0 ? "editor sa neda spustit" : "editor skoncil s kodom " + std::to_string(rc));
      return rc < 0 ? 1 : rc;
    }
    const auto text = read_whole_file(kActionFile);
    const std::optional<ActionFile> action = text ? parse_action_file(*text) : std::nullopt;
    // A new file, or a rewritten one, differs from the one before.
    if (file_stamp(kActionFile) == before || !action) {
      s.term.tell({"editor skoncil bez suboru " + std::string(kActionFile)});
      s.term.leave();
      std::fputs(said.c_str(), stderr);
      print_error("editor skoncil bez suboru " + std::string(kActionFile));
      return 1;
    }
    // The steps between the editor's runs keep the document's name in the
    // window's title.
    s.term.title(action->doc_name);
    const bool same_step = last && last->next_action == action->next_action && last->doc_name == action->doc_name;
    quick_runs = !quick ? 0 : same_step ? quick_runs + 1 : 1;
    last = action;
    const StepOutcome out = perform(s, *action, said);
    if (out.end) return out.exit_code;
    if (out.waited_for_user) quick_runs = 0;
    if (quick_runs >= kQuickRunsAllowed) {
      s.term.leave();
      print_error("editor skoncil " + std::to_string(quick_runs) + "-krat za sebou hned po spusteni, koncim");
      return 1;
    }
    start = out.next;
  }
}

int fail_before_start(const std::string& text) {
  print_error(text);
  return 1;
}

// The session's socket of places, removed when the session ends.
class PlacesSocket {
 public:
  explicit PlacesSocket(const std::string& dir) : path_(places_socket(dir)), fd_(open_places_socket(dir)) {}
  ~PlacesSocket() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(path_.c_str());
  }
  PlacesSocket(const PlacesSocket&) = delete;
  PlacesSocket& operator=(const PlacesSocket&) = delete;
  int fd() const { return fd_; }

 private:
  std::string path_;
  int fd_;
};

// pisar --goto: the place goes to the session of the file's directory or
// of one above it (a chapter's root may lie there); true when one took it.
bool sent_to_a_session(const SourcePlace& place) {
  std::error_code ec;
  for (std::filesystem::path dir = std::filesystem::weakly_canonical(place.file, ec).parent_path();;
       dir = dir.parent_path()) {
    if (send_source_place(dir.string(), place)) return true;
    if (dir == dir.root_path() || dir.empty()) return false;
  }
}

int run_session(const Options& options, int start_line) {
  // A name that cannot travel on a line of the action file.
  if (has_control_character(options.document))
    return fail_before_start("nazov dokumentu obsahuje riadiaci znak: " + printable(options.document));
  const SuitePaths suite = find_suite(program_dir());
  if (suite.editor.empty()) return fail_before_start("nenasiel som program editor");
  if (suite.data_dir.empty()) return fail_before_start("nenasiel som data (latex.frm, latex.hlp)");

  std::string error;
  const std::string chosen = options.formula_file.empty() ? user_formula_file(suite, error) : options.formula_file;
  if (chosen.empty()) return fail_before_start(error);
  // Absolute, since the loop works in the document's directory.
  const std::string formula = absolute_path(chosen);
  const std::optional<std::string> formula_text = read_whole_file(formula);
  if (!formula_text) return fail_before_start("subor formul " + formula + " sa neda citat");
  if (options.ask_keyboard) {
    if (!can_ask_user()) return fail_before_start("pisar -k sa pyta na terminali");
    if (const std::optional<int> layout = ask_keyboard(stdin, stdout)) {
      try {
        write_formula_text(formula, with_start_layout(*formula_text, *layout));
      } catch (const RuntimeError& e) {
        return fail_before_start("nemozem zapisat subor formul " + formula + ": chyba " + std::to_string(e.code));
      }
    }
  }

  // The editor's files (the action file, the backup, the block export)
  // sit beside the document.
  const std::string document = options.document.empty() ? "" : absolute_path(options.document);
  const std::string dir = document.empty() ? "." : dir_part(document);
  struct stat st;
  if (!document.empty() && ::stat(document.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return fail_before_start(document + " je adresar, nie dokument");
  if (::chdir(dir.c_str()) != 0) return fail_before_start("adresar " + dir + ": " + std::strerror(errno));
  if (!directory_writable(".", error))
    return fail_before_start("do adresara " + dir + " sa neda zapisovat (" + error + ")");
  const DirectoryLock lock(".");
  if (!lock.held())
    return fail_before_start("v adresari " + dir + " uz pracuje iny pisar: subory editora (" + kActionFile +
                             ", zaloha, blok) su spolocne, dva naraz by si ich prepisovali; skoncite ho alebo "
                             "pracujte v inom adresari");
  exclude_work_files_from_git(".");
  // The directory as the kernel names it, links resolved, as the sender
  // resolves it too.
  std::error_code cwd_error;
  const PlacesSocket places(std::filesystem::current_path(cwd_error).string());
  if (options.ask_shell_escape && !document.empty()) forget_shell_escape_answer(root_document(name_part(document)));

  use_utf8_for_children();
  ScratchDir scratch;
  if (!scratch.ok()) return fail_before_start("nemozem vytvorit pracovny adresar");
  DriverTerminal term;
  Session session{suite, formula, term, scratch.file("editor.cursor"), places.fd()};
  const EditorStart first{document.empty() ? "" : name_part(document), start_line, ""};
  const std::string errors_file = scratch.file("editor.err");
  try {
    return run_loop(session, first, errors_file);
  } catch (const DriverEnd& end) {
    // The children have ended; what the editor said on its way out (where
    // it saved the text) is told once the terminal is the shell's again,
    // and the scratch directory goes with the driver.
    term.leave();
    if (const auto said = read_whole_file(errors_file)) std::fputs(said->c_str(), stderr);
    return 128 + end.signal;
  }
}

}  // namespace

int run_driver(const std::vector<std::string>& args) {
  const Options options = parse_command_line(args);
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("pisar %.*s\n", int(suite_version().size()), suite_version().data());
    return 0;
  }
  // A command line it does not understand: the usage, and exit code 2.
  if (!options.error.empty()) {
    print_error(options.error);
    std::fputs(kUsage, stderr);
    return 2;
  }
  Options start = options;
  int start_line = 0;
  if (!options.goto_place.empty()) {
    const std::optional<SourcePlace> place = parse_source_place(options.goto_place);
    if (!place) return fail_before_start("--goto chce SUBOR:RIADOK, nie " + printable(options.goto_place));
    if (sent_to_a_session(*place)) return 0;
    // No session has the document: one starts there.
    start.document = place->file;
    start_line = place->line;
  }
  return run_session(start, start_line);
}
