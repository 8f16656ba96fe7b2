// Files around an editor under test: a scratch directory that is also the
// current directory (the action, name list and cursor files live there), a
// small formula file, and reading and writing of CR LF text files.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editor/core/document_loader.h"
#include "editor/core/editor.h"
#include "editor/core/startup.h"
#include "tests/support/scripted_keys.h"
#include "tests/unit/test_files.h"

namespace editor_files {

// Template line 4 is "\begin{document}"; the settings line gives math
// colour 6 (character 33), layout 1 (35) and math layout 2 (37).
inline constexpr const char* kSettings = "matem. farba/klavesy/mat.klav.: 6 1 2 vlnka y (1slo,...5kb2)";
inline const std::vector<std::string> kTemplate = {"\\documentclass{article}", "\\usepackage{x}", "",
                                                   "\\begin{document}", "\\end{document}"};

// A line that makes an ASCII document one in the code page, with the
// rules of the DOS editor (a position line in the file, no long lines).
inline const std::string kCodePageLine = "\\usepackage[kamenicky]{inputenc}";

inline void write_lines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& l : lines) out << l << "\r\n";
}

using test_files::read_bytes;

// The file's lines without their CR LF ends.
inline std::vector<std::string> read_lines(const std::string& path) {
  std::vector<std::string> lines;
  const std::string text = read_bytes(path);
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

inline std::vector<std::string> numbered_lines(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("L" + std::to_string(i));
  return lines;
}

// A formula file of the right layout: empty listings, the template, the
// autosave limit, the settings line; the rest reads as empty.
inline void write_formula_file_for_tests(const std::string& path, int autosave_limit = 500) {
  std::vector<std::string> lines(280);
  lines.insert(lines.end(), kTemplate.begin(), kTemplate.end());
  lines.push_back("n" + std::to_string(autosave_limit));
  lines.push_back(kSettings);
  write_lines(path, lines);
}

// Runs each test in a fresh directory of its own, with "f.frm" in it.
class InScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.path().empty());
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    write_formula_file_for_tests("f.frm");
  }
  void TearDown() override { std::filesystem::current_path(old_cwd_); }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  test_files::TempDir scratch_;
  const std::filesystem::path dir_ = scratch_.path();
  std::filesystem::path old_cwd_;
};

// The rules of a document in the code page for the document just loaded,
// as if its file had carried a position line.
inline void read_as_code_page(Editor& ed) {
  ed.doc.kind = DocumentKind::CodePage;
  set_store_limits(ed, false);
}

// An editor on an in-memory screen, on the heap (the tables are large).
struct EditorOnScreen {
  explicit EditorOnScreen(std::string_view script = "") : keys(script), ed(std::make_unique<Editor>(screen, keys)) {}
  Screen screen;
  ScriptedKeys keys;
  std::unique_ptr<Editor> ed;

  bool screen_shows(std::string_view text) const {
    for (int row = 1; row <= Screen::kRows; ++row)
      if (screen.row_text(row).find(text) != std::string::npos) return true;
    return false;
  }
};

// An editor started on the command line `args` and through its first load
// cycle, with the keys of `script` to come.
inline std::unique_ptr<EditorOnScreen> started_editor(const std::vector<std::string>& args,
                                                      std::string_view script = "") {
  auto run = std::make_unique<EditorOnScreen>(script);
  EXPECT_TRUE(start_editor(*run->ed, args));
  EXPECT_TRUE(document_load_cycle(*run->ed));
  return run;
}

// An editor on doc.tex (a document in the code page: kCodePageLine,
// "x & y") with line 1 changed to "new".
inline std::unique_ptr<EditorOnScreen> changed_code_page_document(std::string_view script = "") {
  write_lines("doc.tex", {kCodePageLine, "x & y"});
  auto run = started_editor({"doc.tex", "f.frm"}, script);
  run->ed->doc.line_table[1] = "new";
  run->ed->doc.modified = true;
  return run;
}

}  // namespace editor_files
