// What the driver reads from the editor's action file "corob.tmz": the
// next-action code on line 1 and the document name on line 2. Lines 3 to
// 5 belong to the editor and are left as it wrote them.
#pragma once
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* kActionFile = "corob.tmz";
inline constexpr const char* kBlockFile = "texxblok.tex";

struct Action {
  int code = 0;
  std::string doc_name;
};

// Nothing when line 1 holds no number.
std::optional<Action> parse_action_file(std::string_view text);

// Whether the editor ended because it refused the document for a line of
// 80 characters or more: such a document was not saved, so it has no
// position line, and it holds such a line (counted in characters when the
// file is UTF-8).
bool refused_for_long_line(std::string_view document);
