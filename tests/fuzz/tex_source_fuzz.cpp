// What the driver and the editor read of a document's TeX source on any
// bytes: the magic comments, and the search for the root among the files
// of a thesis (a chapter, its directory and the one above). The input is
// up to three files, split at NUL bytes: kapitoly/kap.tex, praca.tex and
// kapitoly/iny.tex. A root is the chapter itself or a .tex file that holds
// \documentclass; a magic comment's value is one line.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/tex/magic_comments.h"
#include "common/tex/root_document.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_scratch_directory();
  fuzz::empty_scratch_directory();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::filesystem::create_directory("kapitoly");
  const char* const names[] = {"kapitoly/kap.tex", "praca.tex", "kapitoly/iny.tex"};
  size_t at = 0;
  for (const char* name : names) {
    if (at > input.size()) break;
    const size_t end = std::min(input.find('\0', at), input.size());
    fuzz::write_file(name, input.substr(at, end - at));
    at = end + 1;
  }

  const std::string chapter = fuzz::read_file(names[0]);
  for (const char* key : {"root", "program", "encoding", "spellcheck"})
    if (const auto value = magic_comment(chapter, key))
      FUZZ_CHECK(value->find_first_of("\r\n") == std::string::npos, "a magic comment's value of several lines");
  FUZZ_CHECK(without_comments(chapter).size() <= chapter.size(), "text added by taking comments out");

  const std::string root = root_document(names[0]);
  FUZZ_CHECK(root == names[0] || (is_tex_name(root) && holds_document_class(root)),
             "a root that is neither the chapter nor a document: " + root);
  const std::string refused = refused_root(names[0]);
  FUZZ_CHECK(refused.empty() || root != refused, "the refused root is followed");
  return 0;
}
