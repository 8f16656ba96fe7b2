/*
 * Covers the helpers around a TeX run: finding the line of the first error in a given file, making
 * a job name from a document's stem, building the TeX search path, and naming the package that
 * holds a missing file. The helpers are checked apart from each other, except that
 * missing_tex_file yields the kind of name that package_of_tex_file looks up. "Nothing found" is a
 * plain value, 0 for a line and an empty string for a name.
 */
#include "pisar/tex_log.h"

#include <gtest/gtest.h>

#include "pisar/typesetting.h"
#include "tests/unit/test_files.h"

namespace {

// A log as pdflatex writes it with file:line error messages: the document
// opens a package, the package's own error comes first, then the
// document's errors.
constexpr const char* kLog =
    "This is pdfTeX, Version 3.141592653\n"
    "(./thesis.tex\n"
    "LaTeX2e <2022-11-01>\n"
    "(./mystyle.sty\n"
    "./mystyle.sty:12: Undefined control sequence.\n"
    "l.12 \\foo\n"
    ")\n"
    "./thesis.tex:5: Undefined control sequence.\r\n"
    "l.5 \\badcommand\n"
    "./thesis.tex:9: Missing $ inserted.\n";

// The style file's error at 12 comes first in the log but belongs to another file, so the thesis
// gets 5; its later error at 9 is not reached.
TEST(FirstErrorLine, TheFirstErrorInTheTypesetFile) {
  EXPECT_EQ(first_error_line(kLog, "./thesis.tex"), 5);
  EXPECT_EQ(first_error_line(kLog, "./mystyle.sty"), 12);
}

// A match needs the whole name, a colon, a number above zero and another colon. So
// "./a.tex.bak:3:" fails right after the name, and "./a.tex:7 no colon" after the number.
TEST(FirstErrorLine, NoErrorInTheFileGivesZero) {
  const struct {
    const char* log;
    const char* why;
  } cases[] = {
      {"(./a.tex\nOutput written on a.pdf (1 page).\n", "a clean log"},
      {"./other.tex:3: Undefined control sequence.\n", "errors only in another file"},
      {"./a.tex.bak:3: x\n./ab.tex:4: y\n", "a name that only begins like the file"},
      {"./a.tex:0: x\n./a.tex:-2: y\n./a.tex:7 no colon\n./a.tex:: z\n", "no line number"},
      {"! Emergency stop.\n<*> ./a.tex\n", "an error without a place"},
      {"", "an empty log"},
  };
  for (const auto& c : cases) EXPECT_EQ(first_error_line(c.log, "./a.tex"), 0) << c.why;
}

TEST(FirstErrorLine, TheNameWithoutItsDotSlashToo) {
  EXPECT_EQ(first_error_line("a.tex:8: Undefined control sequence.\n", "./a.tex"), 8);
}

TEST(FirstErrorLine, NamesWithBlanksAndQuotes) {
  EXPECT_EQ(first_error_line("./my 'x' doc.tex:3: Undefined control sequence.\n", "./my 'x' doc.tex"), 3);
}

// A changed name is "pisar-", the stem with each unwanted character turned into "_", then "-" and
// the hash. A single blank inside a plain stem stays, but a leading or doubled one makes the stem
// unfit, and then every blank is replaced: "two  blanks" gives "two__blanks".
TEST(TexJobName, PlainNamesStayOthersGoThroughAPlainName) {
  const struct {
    const char* stem;
    const char* job;
  } cases[] = {
      {"demo", "demo"},
      {"my doc", "my doc"},
      {"it's", "it's"},
      {"a.b-c_d+e", "a.b-c_d+e"},
      {"\x9f\xa0k", "\x9f\xa0k"},  // national letters in the code page
      {"say \"hi\"", "pisar-say__hi_"},
      {"50%", "pisar-50_"},
      {"a~b", "pisar-a_b"},
      {"a\\b", "pisar-a_b"},
      {"two  blanks", "pisar-two__blanks"},
      {"$(rm -rf x)", "pisar-__rm_-rf_x_"},
      {"`id`", "pisar-_id_"},
      {" lead", "pisar-_lead"},
  };
  for (const auto& c : cases) {
    const std::string job = tex_job_name(c.stem);
    if (std::string_view(c.job).starts_with("pisar-")) {
      // The name, then "-" and eight hex digits of the stem's hash.
      ASSERT_EQ(job.size(), std::string_view(c.job).size() + 9) << c.stem;
      // The length is asserted first because job.size() - 9 is unsigned and would wrap round for a
      // shorter name.
      EXPECT_EQ(job.substr(0, job.size() - 9), c.job) << c.stem;
      EXPECT_EQ(job[job.size() - 9], '-') << c.stem;
      EXPECT_EQ(job.find_first_not_of("0123456789abcdef", job.size() - 8), std::string::npos) << job;
    } else {
      EXPECT_EQ(job, c.job) << c.stem;
    }
  }
  // Both stems turn into "pisar-a_b", so only the hash keeps them apart.
  EXPECT_NE(tex_job_name("a~b"), tex_job_name("a\\b")) << "two documents never share a link name";
}

// The suite's TeX directory comes first; the installation's own path
// stays (the empty entry that a trailing ":" makes).
TEST(TexInputs, TheSuitesDirectoryBeforeTheDefaultPath) {
  EXPECT_EQ(tex_inputs("/usr/share/pisar", nullptr), "/usr/share/pisar/tex//:");
  EXPECT_EQ(tex_inputs("/usr/share/pisar", ""), "/usr/share/pisar/tex//:");
  // The user's path is added unchanged after the suite's; its own trailing ":" keeps the default
  // path in the search.
  EXPECT_EQ(tex_inputs("/d", "/my/tex//:"), "/d/tex//:/my/tex//:");
}

}  // namespace

namespace {

TEST(MissingTexFile, TheFileALatexErrorNamesAndItsPackage) {
  EXPECT_EQ(missing_tex_file("x\n! LaTeX Error: File `siunitx.sty' not found.\n\nType X to quit"), "siunitx.sty");
  EXPECT_EQ(missing_tex_file("! LaTeX Error: File `moderncv.cls' not found.\n"), "moderncv.cls");
  EXPECT_EQ(missing_tex_file("! Undefined control sequence.\n"), "");
  const std::string table = "# file package\nsiunitx.sty texlive-science\nmoderncv.cls texlive-latex-extra\n";
  EXPECT_EQ(package_of_tex_file(table, "siunitx.sty"), "texlive-science");
  // A name without its extension finds the .sty entry too.
  EXPECT_EQ(package_of_tex_file(table, "siunitx"), "texlive-science");
  EXPECT_EQ(package_of_tex_file(table, "moderncv.cls"), "texlive-latex-extra");
  EXPECT_EQ(package_of_tex_file(table, "unknown.sty"), "");
  // The table's first line starts with "#" and is a comment; read as an entry it would give the
  // package "file".
  EXPECT_EQ(package_of_tex_file(table, "#"), "");
  // The shipped table knows what theses load.
  const std::string shipped = test_files::read_bytes(std::string(SOURCE_DIR) + "/data/tex-packages.txt");
  EXPECT_EQ(package_of_tex_file(shipped, "siunitx.sty"), "texlive-science");
  EXPECT_EQ(package_of_tex_file(shipped, "tikz.sty"), "texlive-pictures");
  EXPECT_EQ(package_of_tex_file(shipped, "biblatex.sty"), "texlive-bibtex-extra");
}

}  // namespace
