#include "pisar/typesetting.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include "common/text_file.h"
#include "pisar/files.h"
#include "pisar/process.h"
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
    "aux", "log", "pdf", "dvi", "xdv", "synctex.gz", "synctex", "synctex(busy)", "toc", "lof", "lot", "out",
    "nav", "snm", "vrb", "fls", "fdb_latexmk", "bbl", "bcf", "blg", "run.xml", "idx", "ind", "ilg", "glo",
    "gls", "glg", "acn", "acr", "alg", "ist"};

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

// The exit code of the run; -2 when the engine, which latexmk runs too, is
// missing.
int run_tex(Session& s, const std::string& dir, const std::string& job_file, bool full, TexEngine engine,
            const std::string& search_dir) {
  const std::string tex = require_program(s, engine_program(engine), engine_package(engine));
  if (tex.empty()) return -2;
  // SyncTeX data ties the PDF's pages to the document's lines.
  const std::vector<std::string> flags = {"-interaction=nonstopmode", "-file-line-error", "-synctex=1"};
  if (full) {
    const std::string latexmk = find_program("latexmk");
    if (!latexmk.empty()) {
      std::vector<std::string> args = {latexmk_option(engine)};
      args.insert(args.end(), flags.begin(), flags.end());
      args.push_back(job_file);
      return run_child(tex_child(s, latexmk, args, dir, search_dir));
    }
  }
  std::vector<std::string> args = flags;
  args.push_back(job_file);
  int rc = run_child(tex_child(s, tex, args, dir, search_dir));
  // The second run resolves references and the table of contents.
  if (full && rc == 0) rc = run_child(tex_child(s, tex, args, dir, search_dir));
  return rc;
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

}  // namespace

std::string tex_inputs(const std::string& data_dir, const char* current) {
  // The trailing ":" (or the current value, which keeps its own) stands
  // for the installation's default path.
  const std::string own = data_dir + "/tex//:";
  return current != nullptr && current[0] != '\0' ? own + current : own;
}

TypesetResult typeset(Session& s, const std::string& file, bool full, const std::string& search_dir) {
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
  const EngineChoice engine = choose_engine(read_file(file).value_or(""));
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
  rename_results(dir, stem, job);
  int rc;
  {
    const RunLeftovers leftovers(dir, job);
    rc = run_tex(s, dir, job_file, full, engine.engine, search_dir);
  }
  if (rc == -2) return r;
  if (rc == -1) {
    s.term.tell({"nemozem spustit program na preklad"});
    return r;
  }
  r.started = true;
  rename_results(dir, job, stem);
  r.ok = rc == 0;
  if (const auto log = read_file(r.log)) r.error_line = first_error_line(*log, job_file);
  return r;
}
