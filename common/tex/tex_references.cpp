/*
 * Gathers what a document's references can point at: label names, bibliography entries and the
 * files that hold them. The label readers and document_files find their commands through
 * command_arguments, while bib_entries scans its text directly and has field_value and plain_value
 * extract the fields. Only document_files touches the disk; the others work on text handed to them
 * and leave `file` empty where their results have one.
 */
#include "tex_references.h"

#include <algorithm>

#include "common/base/ascii.h"
#include "common/files/text_file.h"
#include "tex_commands.h"

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ascii::to_lower(c);
  return out;
}

// A field's value without its braces or quotes, blanks made single.
std::string plain_value(std::string_view value) {
  std::string out;
  for (const char c : value) {
    if (c == '{' || c == '}' || c == '"') continue;
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    // Drops a blank at the start or after another blank, so "{The  {TeX} book}" becomes "The TeX
    // book".
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The value of field `name` in an entry's body ("author = {...},"): up to
// the comma at brace depth 0.
std::string field_value(std::string_view body, std::string_view name) {
  // Lowering changes no length, so a position found here is also valid in `body`, from which the
  // value is taken in its own letter case.
  const std::string lowered = lower(body);
  for (size_t at = lowered.find(name); at != std::string::npos; at = lowered.find(name, at + 1)) {
    // The name must begin a word: a search for "title" must not stop inside "booktitle".
    const bool starts = at == 0 || lowered[at - 1] == ',' || lowered[at - 1] == ' ' || lowered[at - 1] == '\n' ||
                        lowered[at - 1] == '\t';
    size_t i = at + name.size();
    while (i < body.size() && (body[i] == ' ' || body[i] == '\t')) ++i;
    if (!starts || i >= body.size() || body[i] != '=') continue;
    ++i;
    int depth = 0;
    const size_t from = i;
    for (; i < body.size(); ++i) {
      if (body[i] == '{') ++depth;
      if (body[i] == '}') --depth;
      // A comma inside braces belongs to the value, as in "{Lee, Ann}". Depth below 0 is the brace
      // that closes the entry, which ends a last field written without a comma.
      if (depth < 0 || (depth == 0 && body[i] == ',')) break;
    }
    return plain_value(body.substr(from, i - from));
  }
  return "";
}

}  // namespace

std::vector<LabelPlace> labels_in(std::string_view text) {
  std::vector<LabelPlace> labels;
  for (const CommandArgument& use : command_arguments(text, {"\\label"}))
    labels.push_back({use.argument, "", use.line});
  return labels;
}

std::vector<std::string> aux_labels(std::string_view aux) {
  std::vector<std::string> names;
  // Only the first braced group is read: "\newlabel{eq:1}{{2}{3}}" gives "eq:1".
  for (const CommandArgument& use : command_arguments(aux, {"\\newlabel"})) names.push_back(use.argument);
  return names;
}

std::vector<BibEntry> bib_entries(std::string_view bib) {
  std::vector<BibEntry> entries;
  int line = 1;
  size_t counted = 0;
  for (size_t at = bib.find('@'); at != std::string_view::npos; at = bib.find('@', at + 1)) {
    const size_t open = bib.find_first_of("{(", at);
    if (open == std::string_view::npos) break;
    const std::string type = lower(bib.substr(at + 1, open - at - 1));
    // An "@" in running text is passed over here, since what stands between it and the next
    // bracket is seldom letters alone.
    if (type.empty() || type.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) continue;
    if (type == "comment" || type == "string" || type == "preamble") continue;
    const size_t comma = bib.find(',', open);
    if (comma == std::string_view::npos) break;
    std::string key = plain_value(bib.substr(open + 1, comma - open - 1));
    if (key.empty() || key.find_first_of(" \n{}") != std::string::npos) continue;
    // The body runs to the brace that closes the entry.
    int depth = 1;
    size_t end = comma;
    for (; end < bib.size() && depth > 0; ++end) {
      if (bib[end] == '{' || bib[end] == '(') ++depth;
      if (bib[end] == '}' || bib[end] == ')') --depth;
    }
    // `end` is one past the closing brace, so the body still holds that brace and field_value can
    // stop at it. An entry that never closes takes the rest of the text.
    const std::string_view body = bib.substr(comma + 1, end - comma - 1);
    line += int(std::count(bib.begin() + std::ptrdiff_t(counted), bib.begin() + std::ptrdiff_t(at), '\n'));
    counted = at;
    entries.push_back({key, field_value(body, "author"), field_value(body, "title"), "", line});
    // The search resumes at `end`, so an "@" inside a field's value starts no entry.
    at = end - 1;
  }
  return entries;
}

DocumentFiles document_files(const std::string& root) {
  DocumentFiles files;
  if (!is_regular_file(root)) return files;
  const std::string dir = directory_of(root);
  files.tex.push_back(root);
  // The list grows while it is walked, which is how files included by included files get read. The
  // index stays valid when push_back moves the elements; an iterator would not.
  for (size_t i = 0; i < files.tex.size(); ++i) {
    // A file that can't be read counts as empty but stays in the list.
    const std::string text = read_whole_file(files.tex[i]).value_or("");
    for (const CommandArgument& use :
         command_arguments(text, {"\\input", "\\include", "\\subfile", "\\bibliography", "\\addbibresource"})) {
      for (const std::string& name : listed_names(use.argument)) {
        // TeX finds them from the root's directory.
        const std::string base = in_dir(dir, name);
        const bool bib = use.command == "\\bibliography" || use.command == "\\addbibresource";
        std::vector<std::string>& list = bib ? files.bib : files.tex;
        // "refs" becomes "refs.bib" and "refs.bib" stays. For TeX files "chap" means "chap.tex" if
        // that exists, else the name as written.
        const std::string path = bib ? (name.ends_with(".bib") ? base : base + ".bib")
                                     : (is_regular_file(base + ".tex") ? base + ".tex" : base);
        // The check for a path already listed also ends the walk when two files include each
        // other.
        if (is_regular_file(path) && std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
      }
    }
  }
  return files;
}
