#include "pisar/typesetting.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "common/files/text_file.h"
#include "common/tex/magic_comments.h"
#include "pisar/files.h"
#include "pisar/preamble.h"
#include "pisar/process.h"
#include "pisar/shell_escape.h"
#include "pisar/tex_engine.h"
#include "pisar/tex_log.h"

namespace {

// A name the typesetter cannot take is typeset through a link with a
// plain name; the results get the document's own names afterwards.
class JobLink {
 public:
  JobLink(const std::string& dir, const std::string& base, const std::string& job)
      : link_(in_dir(dir, job + ".tex")), needed_(job + ".tex" != base) {
    if (!needed_) return;
    char target[4096];
    const ssize_t n = ::readlink(link_.c_str(), target, sizeof target);
    if (n >= 0 && std::string(target, size_t(n)) == base) return;  // left by an interrupted run
    ok_ = ::symlink(base.c_str(), link_.c_str()) == 0;
  }
  ~JobLink() {
    if (needed_ && ok_) ::unlink(link_.c_str());
  }
  JobLink(const JobLink&) = delete;
  JobLink& operator=(const JobLink&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string link_;
  bool needed_;
  bool ok_ = true;
};

// The files a run of TeX and the programs of a full build write under the
// job's name. TeX opens them by name: one that is a link is written
// through (a dangling one makes a file wherever it points), and a FIFO
// holds the run forever.
constexpr const char* kRunOutputs[] = {
    "aux", "log", "pdf", "dvi", "xdv", "synctex.gz",  "synctex", "synctex(busy)", "toc", "lof",     "lot",
    "out", "nav", "snm", "vrb", "fls", "fdb_latexmk", "bbl",     "bcf",           "blg", "run.xml", "idx",
    "ind", "ilg", "glo", "gls", "glg", "acn",         "acr",     "alg",           "ist"};

// The first of the job's output names that is there as something else
// than a plain file; empty when none is.
std::string unsafe_output(const std::string& dir, const std::string& job) {
  for (const char* ext : kRunOutputs) {
    const std::string name = job + "." + ext;
    struct stat st;
    if (::lstat(in_dir(dir, name).c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return name;
  }
  return "";
}

// What a run ended by a signal leaves in the directory: TeX's SyncTeX file
// that it writes under a busy name and renames at its end, and the file
// list an engine writes under its own name and a number when latexmk asks
// for one. What was there before the run is left alone.
class RunLeftovers {
 public:
  RunLeftovers(const std::string& dir, const std::string& job) : dir_(dir), job_(job), before_(engine_lists()) {}
  ~RunLeftovers() {
    ::unlink(in_dir(dir_, job_ + ".synctex(busy)").c_str());
    for (const std::string& name : engine_lists())
      if (!before_.contains(name)) ::unlink(in_dir(dir_, name).c_str());
  }
  RunLeftovers(const RunLeftovers&) = delete;
  RunLeftovers& operator=(const RunLeftovers&) = delete;

 private:
  // "pdflatex12345.fls", "lualatex123.fls", "xelatex9.fls".
  static bool engine_list_name(const std::string& name) {
    for (const std::string engine : {"pdflatex", "lualatex", "xelatex", "latex"}) {
      if (!name.starts_with(engine) || !name.ends_with(".fls")) continue;
      const std::string digits = name.substr(engine.size(), name.size() - engine.size() - 4);
      if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos) return true;
    }
    return false;
  }
  std::set<std::string> engine_lists() const {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.empty() ? "." : dir_, ec))
      if (const std::string name = entry.path().filename().string(); engine_list_name(name)) names.insert(name);
    return names;
  }
  std::string dir_, job_;
  std::set<std::string> before_;
};

// `search_dir`: a directory whose files TeX finds too, beside the typeset
// file's own (empty: none).
Child tex_child(Session& s, const std::string& program, std::vector<std::string> args, const std::string& dir,
                const std::string& search_dir) {
  Child c;
  c.argv.push_back(program);
  for (std::string& a : args) c.argv.push_back(std::move(a));
  c.dir = dir;
  c.input = "/dev/null";
  c.output = "/dev/null";  // everything the run says is in its log
  const std::string inputs = tex_inputs(s.suite.data_dir, std::getenv("TEXINPUTS"));
  c.env.emplace_back("TEXINPUTS", search_dir.empty() ? inputs : search_dir + ":" + inputs);
  // The log's lines whole, not broken at 79 characters: a message and the
  // file names the editor reads from it stay on one line.
  c.env.emplace_back("max_print_line", "10000");
  return c;
}

// What a run is asked to do.
struct TexRun {
  std::string dir;       // the typeset file's directory
  std::string job_file;  // "./JOB.tex"
  bool full = false;     // the whole build
  TexEngine engine = TexEngine::PdfLatex;
  std::string search_dir;  // found by TeX too; empty: none
  bool shell_escape = false;
  bool glossaries = false;  // the document uses glossaries or glossaries-extra
};

// latexmk knows makeindex but not makeglossaries: the rule that runs it
// for the glossaries' and acronyms' files, as latexmk's own documentation
// gives it. A project's latexmkrc is read before it.
constexpr const char* kGlossaryRule =
    "add_cus_dep('glo','gls',0,'pisar_makeglossaries');"
    "add_cus_dep('acn','acr',0,'pisar_makeglossaries');"
    "sub pisar_makeglossaries { my ($base, $path) = fileparse($_[0]); pushd($path);"
    " my $rc = system('makeglossaries', $base); popd(); return $rc; }";

// The whole build without latexmk: TeX, the glossaries and the index when
// the document has them, and TeX twice more for the references they bring.
int run_full_build_by_hand(Session& s, const TexRun& run, const std::string& tex,
                           const std::vector<std::string>& args) {
  int rc = run_child(tex_child(s, tex, args, run.dir, run.search_dir));
  if (rc != 0) return rc;
  const std::string job = run.job_file.substr(2, run.job_file.size() - 6);
  bool helpers_ran = false;
  if (run.glossaries && file_exists(in_dir(run.dir, job + ".glo"))) {
    const std::string makeglossaries = require_program(s, "makeglossaries", "texlive-latex-extra");
    if (!makeglossaries.empty()) {
      run_child(tex_child(s, makeglossaries, {job}, run.dir, run.search_dir));
      helpers_ran = true;
    }
  }
  if (file_exists(in_dir(run.dir, job + ".idx"))) {
    const std::string makeindex = require_program(s, "makeindex", "texlive-binaries");
    if (!makeindex.empty()) {
      run_child(tex_child(s, makeindex, {job + ".idx"}, run.dir, run.search_dir));
      helpers_ran = true;
    }
  }
  rc = run_child(tex_child(s, tex, args, run.dir, run.search_dir));
  if (helpers_ran && rc == 0) rc = run_child(tex_child(s, tex, args, run.dir, run.search_dir));
  return rc;
}

// The exit code of the run; -2 when the engine, which latexmk runs too, is
// missing.
int run_tex(Session& s, const TexRun& run) {
  const std::string tex = require_program(s, engine_program(run.engine), engine_package(run.engine));
  if (tex.empty()) return -2;
  // SyncTeX data ties the PDF's pages to the document's lines.
  std::vector<std::string> flags = {"-interaction=nonstopmode", "-file-line-error", "-synctex=1"};
  if (run.shell_escape) flags.push_back("-shell-escape");
  if (run.full) {
    const std::string latexmk = find_program("latexmk");
    if (!latexmk.empty()) {
      std::vector<std::string> args = {latexmk_option(run.engine)};
      if (run.glossaries) args.insert(args.end(), {"-e", kGlossaryRule});
      args.insert(args.end(), flags.begin(), flags.end());
      args.push_back(run.job_file);
      return run_child(tex_child(s, latexmk, args, run.dir, run.search_dir));
    }
  }
  std::vector<std::string> args = flags;
  args.push_back(run.job_file);
  if (run.full) return run_full_build_by_hand(s, run, tex, args);
  return run_child(tex_child(s, tex, args, run.dir, run.search_dir));
}

// Gives the files of a run (.pdf, .log, .aux, .toc, .synctex.gz, .bbl,
// .fdb_latexmk, ...) named `from` the name `to`: after a run through a
// link, the document's own name; before it, the link's, so that the run
// finds its auxiliary files of the last time. Names of the .tex file (the
// document, the link, a rescued text) are left alone.
void rename_results(const std::string& dir, const std::string& from, const std::string& to) {
  if (from == to) return;
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(from + ".") && !name.starts_with(from + ".tex")) names.push_back(name);
  }
  for (const std::string& name : names)
    std::rename(in_dir(dir, name).c_str(), in_dir(dir, to + name.substr(from.size())).c_str());
}

// The one question of shell escape for the document `owner`: what asks
// for it, what it allows, y or n. The answer is kept.
bool ask_shell_escape(Session& s, const std::string& owner, const std::string& reason) {
  s.term.show({"dokument " + printable(owner) + " chce spustat programy (" + printable(reason) + "):",
               "TeX ho potom preklada s -shell-escape a prikazy v dokumente mozu na pocitaci",
               "robit cokolvek, co mozete vy. Povolit to pre tento dokument?", "",
               "y = povolit, n = nepovolit (odpoved si pamatam; znova sa spyta pisar -s DOKUMENT)"});
  int key;
  do key = s.term.key();
  while (key != 'y' && key != 'Y' && key != 'n' && key != 'N' && key != 27 && key != -1);
  const bool allowed = key == 'y' || key == 'Y';
  keep_shell_escape_answer(owner, allowed);
  return allowed;
}

// Shell escape for a run of the document `owner` whose code asks for it
// for `reason` (empty: nothing asks): the kept answer, else the question.
bool shell_escape_for(Session& s, const std::string& owner, const std::string& reason) {
  if (const std::optional<bool> kept = kept_shell_escape_answer(owner)) return *kept;
  return !reason.empty() && ask_shell_escape(s, owner, reason);
}

}  // namespace

std::string tex_inputs(const std::string& data_dir, const char* current) {
  // The trailing ":" (or the current value, which keeps its own) stands
  // for the installation's default path.
  const std::string own = data_dir + "/tex//:";
  return current != nullptr && current[0] != '\0' ? own + current : own;
}

TypesetResult typeset(Session& s, const std::string& file, bool full, const std::string& search_dir,
                      const std::string& owner) {
  TypesetResult r;
  const std::string dir = dir_part(file);
  const std::string base = name_part(file);
  const std::string stem = stem_of(base);
  const std::string job = tex_job_name(stem);
  r.log = in_dir(dir, stem + ".log");
  r.pdf = in_dir(dir, stem + ".pdf");
  if (!file_exists(file)) {
    s.term.tell({"subor " + printable(file) + " nie je, nie je co prekladat"});
    return r;
  }
  JobLink link(dir, base, job);
  if (!link.ok()) {
    s.term.tell({"nemozem prekladat " + printable(file) + ": subor " + printable(job) + ".tex uz je"});
    return r;
  }
  const std::vector<PreambleFile> preamble = preamble_files(file);
  const std::string code = preamble_code(preamble);
  const EngineChoice engine = choose_engine(preamble[0].text, code);
  if (engine.request_overruled)
    s.term.tell({"dokument v kodovani Kamenickych preklada len pdflatex, nie program z !TeX program"});
  for (const std::string& name : {stem, job}) {
    if (const std::string unsafe = unsafe_output(dir, name); !unsafe.empty()) {
      s.term.tell({"subor " + printable(in_dir(dir, unsafe)) + " je odkaz alebo nie je obycajny subor:",
                   "TeX by zapisal inam alebo by cakal, neprekladam (zmazte ho)"});
      return r;
    }
  }
  s.term.show({"prekladam " + printable(file) + " (" + engine_program(engine.engine) + ") ..."});
  // "./" keeps a name that begins with "-" from being read as an option.
  const std::string job_file = "./" + job + ".tex";
  r.job_file = job + ".tex";
  const std::string asker = owner.empty() ? file : owner;
  TexRun run{.dir = dir, .job_file = job_file, .full = full, .engine = engine.engine, .search_dir = search_dir};
  run.glossaries = loads_package(code, {"glossaries", "glossaries-extra"});
  run.shell_escape = shell_escape_for(s, asker, shell_escape_reason(code + without_comments(preamble[0].text)));
  // minted's colours come from a program of its own.
  if (run.shell_escape && loads_package(code, {"minted"})) require_program(s, "pygmentize", "python3-pygments");
  rename_results(dir, stem, job);
  int rc;
  {
    const RunLeftovers leftovers(dir, job);
    rc = run_tex(s, run);
    // TeX itself may be what asks (a package the scan does not know).
    if (rc > 0 && !run.shell_escape && !kept_shell_escape_answer(asker)) {
      const auto log = read_whole_file(in_dir(dir, job + ".log"));
      if (log && log_asks_for_shell_escape(*log) && ask_shell_escape(s, asker, "TeX to ziada")) {
        run.shell_escape = true;
        s.term.show({"prekladam " + printable(file) + " (" + engine_program(engine.engine) + ") ..."});
        rc = run_tex(s, run);
      }
    }
  }
  if (rc == -2) return r;
  if (rc == -1) {
    s.term.tell({"nemozem spustit program na preklad"});
    return r;
  }
  r.started = true;
  rename_results(dir, job, stem);
  r.ok = rc == 0;
  if (const auto log = read_whole_file(r.log)) r.error_line = first_error_line(*log, job_file);
  return r;
}
