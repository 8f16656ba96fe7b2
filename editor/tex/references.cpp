/*
 * Finds the reference or citation argument around the cursor and collects the labels and
 * bibliography entries that can fill it. The argument functions work on plain text alone and share
 * one backward scan from a brace to its command. The lists combine the text in memory with an
 * index kept in ed.references, which is checked against file stamps at each request and read anew
 * as a whole when the root or a stamp differs.
 */
#include "editor/tex/references.h"

#include <algorithm>
#include <filesystem>

#include "common/base/ascii.h"
#include "common/encodings/text_encoding.h"
#include "common/files/file_stamp.h"
#include "common/files/text_file.h"
#include "common/tex/root_document.h"
#include "common/tex/tex_commands.h"
#include "editor/core/editor.h"

namespace {

constexpr std::string_view kLabelCommands[] = {"ref",  "eqref", "pageref", "autoref",  "cref",     "Cref",
                                               "vref", "Vref",  "nameref", "cpageref", "labelcref"};
constexpr std::string_view kCitationCommands[] = {"cite",      "citep",     "citet",     "citealp",  "citealt",
                                                  "parencite", "Parencite", "textcite",  "Textcite", "autocite",
                                                  "Autocite",  "footcite",  "nocite",    "Cite",     "citeauthor",
                                                  "citeyear",  "fullcite",  "smartcite", "supercite"};

ReferenceKind kind_of_command(std::string_view name) {
  // The whole name must match, case included; a star has already been dropped by the caller.
  if (std::find(std::begin(kLabelCommands), std::end(kLabelCommands), name) != std::end(kLabelCommands))
    return ReferenceKind::Label;
  if (std::find(std::begin(kCitationCommands), std::end(kCitationCommands), name) != std::end(kCitationCommands))
    return ReferenceKind::Citation;
  return ReferenceKind::None;
}

// The kind of the command whose argument opens with the brace at `open`:
// "\name", a "*", optional arguments in brackets and blanks between.
ReferenceKind command_before_brace(std::string_view text, size_t open) {
  // j moves left over what may stand between name and brace. For "\cite*[p. 5]{" it passes the
  // bracket pair, then the star, and the letters before it give "cite".
  size_t j = open;
  const auto skip_blanks = [&] {
    while (j > 0 && text[j - 1] == ' ') --j;
  };
  skip_blanks();
  while (j > 0 && text[j - 1] == ']') {
    const size_t bracket = text.rfind('[', j - 1);
    if (bracket == std::string_view::npos) return ReferenceKind::None;
    j = bracket;
    skip_blanks();
  }
  if (j > 0 && text[j - 1] == '*') --j;
  size_t i = j;
  while (i > 0 && ascii::is_letter(text[i - 1])) --i;
  // A name needs at least one letter and a backslash directly before it, so plain words before a
  // brace give None.
  if (i == 0 || i == j || text[i - 1] != '\\') return ReferenceKind::None;
  return kind_of_command(text.substr(i, j - i));
}

bool changed(const ReferenceIndex& index) {
  return std::any_of(index.read.begin(), index.read.end(),
                     [](const auto& f) { return !(file_stamp(f.first) == f.second); });
}

// Reads the labels and entries of the document's files other than the one
// in memory, and the .aux's labels when it is newer than the sources.
void read_references(Editor& ed, const std::string& root) {
  ReferenceIndex& index = ed.references;
  // The old index is dropped first, so labels and entries of a previous root cannot remain.
  index = ReferenceIndex{root, {}, {}, {}};
  const DocumentFiles files = document_files(root);
  // The root is recorded here whether or not the list of files names it; the loop below skips it
  // to avoid a second record.
  index.read.emplace_back(root, file_stamp(root));
  timespec newest{};
  for (const std::string& tex : files.tex) {
    const FileStamp stamp = file_stamp(tex);
    if (tex != root) index.read.emplace_back(tex, stamp);
    if (stamp.mtime.tv_sec > newest.tv_sec) newest = stamp.mtime;
    // The document being edited is left out because its labels come from memory, but its stamp has
    // already been recorded and counted towards the newest time.
    if (std::filesystem::path(tex).lexically_normal() == std::filesystem::path(ed.doc.name).lexically_normal())
      continue;
    for (LabelPlace l : labels_in(read_whole_file(tex).value_or(""))) {
      l.name = name_for_screen(l.name);  // the text in memory is in the code page
      l.file = tex;
      index.labels.push_back(l);
    }
  }
  // The last four characters give way to the new ending: "main.tex" becomes "main.aux".
  const std::string aux = root.substr(0, root.size() - 4) + ".aux";
  const FileStamp aux_stamp = file_stamp(aux);
  // The stamp is recorded even when the .aux is missing or too old to use, so that a later change
  // to it can be noticed.
  index.read.emplace_back(aux, aux_stamp);
  // Times are compared in whole seconds, and an .aux written in the same second as the newest
  // source is accepted.
  if (aux_stamp.exists && aux_stamp.mtime.tv_sec >= newest.tv_sec)
    for (const std::string& name : aux_labels(read_whole_file(aux).value_or("")))
      index.labels.push_back({name_for_screen(name), "", 0});
  for (const std::string& bib : files.bib) {
    index.read.emplace_back(bib, file_stamp(bib));
    for (BibEntry e : bib_entries(read_whole_file(bib).value_or(""))) {
      e.key = name_for_screen(e.key);
      e.file = bib;
      index.entries.push_back(e);
    }
  }
}

// The index of the document shown, read again when a file of it changed.
void refresh_references(Editor& ed) {
  // The root is worked out at each call, so switching to a document with another root replaces the
  // index even if no file has changed.
  const std::string root = root_document(ed.doc.name);
  if (ed.references.root != root || changed(ed.references)) read_references(ed, root);
}

// The first author's surname: "Novák, Ján and ..." or "Ján Novák and ...".
std::string surname(std::string_view author) {
  // Only the first author is kept, then the comma decides the order of names: "Novák, Ján" is cut
  // at the comma, "Ján Novák" after its last blank.
  author = author.substr(0, std::min(author.find(" and "), author.size()));
  const size_t comma = author.find(',');
  if (comma != std::string_view::npos) return std::string(trimmed_blanks(author.substr(0, comma)));
  const size_t blank = author.rfind(' ');
  return std::string(trimmed_blanks(blank == std::string_view::npos ? author : author.substr(blank + 1)));
}

}  // namespace

ReferenceArgument reference_argument(std::string_view before) {
  const size_t open = before.rfind('{');
  // A closing brace after the last opening one means the cursor has left the argument. For
  // "\cite{ab, cd" the prefix is "cd".
  if (open == std::string_view::npos || before.find('}', open) != std::string_view::npos) return {};
  const ReferenceKind kind = command_before_brace(before, open);
  if (kind == ReferenceKind::None) return {};
  std::string_view typed = before.substr(open + 1);
  if (const size_t comma = typed.rfind(','); comma != std::string_view::npos) typed.remove_prefix(comma + 1);
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
  return {kind, std::string(typed)};
}

std::optional<ReferenceAt> reference_at(std::string_view row, int col) {
  // Offset of the cursor's column, held between the row's start and the place just after its end.
  size_t at = size_t(std::clamp(col, 1, int(row.size()) + 1) - 1);
  // On the command's name: its argument is the one after it.
  if (at < row.size() && row[at] != '{') {
    size_t start = at;
    while (start > 0 && ascii::is_letter(row[start - 1])) --start;
    if (start > 0 && row[start - 1] == '\\') {
      const size_t brace = row.find('{', start);
      if (brace != std::string_view::npos && command_before_brace(row, brace) != ReferenceKind::None) at = brace + 1;
    }
  }
  // The brace must lie to the left of the cursor, which is why a cursor on the name was moved to
  // the first character of the argument.
  const size_t open = row.rfind('{', at == 0 ? 0 : at - 1);
  if (open == std::string_view::npos || open >= at) return std::nullopt;
  const size_t close = row.find('}', open);
  // A cursor directly after the closing brace still counts: in "\ref{a}" the brace is at offset 6,
  // and offset 7 passes.
  if (close == std::string_view::npos || close < at - 1) return std::nullopt;
  const ReferenceKind kind = command_before_brace(row, open);
  if (kind == ReferenceKind::None) return std::nullopt;
  // The name of the list that the cursor is on.
  const std::string_view list = row.substr(open + 1, close - open - 1);
  const size_t in_list = std::min(at - open - 1, list.size());
  // The search starts left of the cursor, so a comma under it belongs to the key before. In
  // "ab,cd" position 2 gives "ab" and position 3 gives "cd".
  const size_t from = list.rfind(',', in_list == 0 ? 0 : in_list - 1);
  const size_t start = from == std::string_view::npos || from >= in_list ? 0 : from + 1;
  const size_t end = std::min(list.find(',', start), list.size());
  const std::string key(trimmed_blanks(list.substr(start, end - start)));
  if (key.empty()) return std::nullopt;
  return ReferenceAt{kind, key};
}

std::vector<LabelPlace> document_labels(Editor& ed) {
  std::vector<LabelPlace> labels;
  std::string text;
  // The line table is read from 1, and one newline per line keeps the rows of the joined text in
  // step with the table.
  for (int i = 1; i <= ed.doc.line_count; ++i) {
    text += ed.doc.line_table[i].view();
    text += '\n';
  }
  labels = labels_in(text);
  refresh_references(ed);
  // Labels in memory come first. Duplicates stay, such as a name found both in a source and in the
  // .aux.
  labels.insert(labels.end(), ed.references.labels.begin(), ed.references.labels.end());
  return labels;
}

const std::vector<BibEntry>& document_entries(Editor& ed) {
  refresh_references(ed);
  // The caller gets a reference into the index, whose entries a later refresh may replace; it
  // should not be kept across such calls.
  return ed.references.entries;
}

std::string entry_hint(const BibEntry& e) {
  const std::string who = surname(e.author);
  if (who.empty() && e.title.empty()) return e.key;
  // Only surname and title are converted here, as the key was converted when the index was read.
  // The colon appears only when both are present.
  return e.key + "  " + name_for_screen(who + (who.empty() || e.title.empty() ? "" : ": ") + e.title);
}
