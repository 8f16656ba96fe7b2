#include "pisar/viewer.h"

#include <algorithm>
#include <cstdint>

namespace {

Viewer text_viewer(bool second) {
  Viewer v{"pdftotext", {"-enc", "UTF-8"}, "poppler-utils", false};
  if (!second) v.options.push_back("-layout");
  return v;
}

const Viewer kDesktopDefault{"xdg-open", {}, "xdg-utils", true};

const std::vector<Viewer> kPdfViewers = {
    {"evince", {}, "evince", true}, {"okular", {}, "okular", true},     {"zathura", {}, "zathura", true},
    {"mupdf", {}, "mupdf", true},   {"qpdfview", {}, "qpdfview", true},
};

}  // namespace

bool has_graphical_display(const char* display, const char* wayland_display) {
  return (display != nullptr && *display != '\0') || (wayland_display != nullptr && *wayland_display != '\0');
}

// A desktop without any viewer still gets the text, so that showing works
// everywhere.
std::vector<Viewer> viewer_candidates(bool graphical, bool second) {
  std::vector<Viewer> list;
  if (graphical) {
    if (second) list.insert(list.end(), kPdfViewers.begin(), kPdfViewers.end());
    list.push_back(kDesktopDefault);
  }
  list.push_back(text_viewer(second));
  return list;
}

std::optional<Viewer> choose_viewer(const std::vector<Viewer>& candidates,
                                    const std::function<bool(const std::string&)>& installed) {
  for (const Viewer& v : candidates)
    if (installed(v.program)) return v;
  return std::nullopt;
}

std::string inverse_search_command(const std::string& pisar) {
  std::string quoted = "'";
  for (const char c : pisar) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "' --goto %{input}:%{line}";
}

std::vector<std::string> viewer_arguments(const Viewer& v, const std::string& pdf, const PdfPlace& place,
                                          const std::string& pisar) {
  std::vector<std::string> args = v.options;
  // Inverse search: a click in the page (Ctrl+click) sends its source line
  // to the session.
  if (v.program == "zathura" && !pisar.empty())
    args.insert(args.end(), {"--synctex-editor-command", inverse_search_command(pisar)});
  const std::string page = std::to_string(place.page), line = std::to_string(place.line);
  const bool by_line = place.line > 0 && !place.tex_file.empty();
  if (v.program == "zathura" && by_line) {
    args.insert(args.end(), {"--synctex-forward", line + ":1:" + place.tex_file, pdf});
  } else if (v.program == "okular" && by_line) {
    args.insert(args.end(), {"--unique", pdf + "#src:" + line + " " + place.tex_file});
  } else if (place.page > 0 && (v.program == "evince" || v.program == "zathura" || v.program == "okular")) {
    args.insert(args.end(), {v.program == "okular" ? "-p" : v.program == "zathura" ? "--page" : "-i", page, pdf});
  } else if (place.page > 0 && v.program == "mupdf") {
    args.insert(args.end(), {pdf, page});
  } else if (place.page > 0 && v.program == "qpdfview") {
    args.push_back(pdf + "#" + page);
  } else {
    args.push_back(pdf);
  }
  return args;
}

std::optional<Viewer> viewer_of_desktop_entry(std::string_view entry) {
  std::string lower;
  for (char c : entry) lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const Viewer& v : kPdfViewers)
    if (lower.find(v.program) != std::string::npos) return v;
  return std::nullopt;
}

int page_start_line(std::string_view pages, int page) {
  if (page <= 1) return 1;
  const std::string mark = "--- strana " + std::to_string(page) + " ---\n";
  int line = 1;
  for (size_t at = 0; at < pages.size();) {
    if (pages.substr(at, mark.size()) == mark) return line;
    const size_t end = pages.find('\n', at);
    if (end == std::string_view::npos) break;
    at = end + 1;
    ++line;
  }
  return 1;
}

namespace {

// The fonts of a stock installation give a national letter as its base
// letter and a combining accent (and "í" as a dotless i with one); the
// pager shows them, and the user searches them, as the letters they are.
struct Accent {
  std::string_view mark;     // the combining accent in UTF-8
  std::string_view bases;    // the letters it goes on
  std::string_view letters;  // the letters it makes, in UTF-8, in the same order
};

constexpr Accent kAccents[] = {
    {"\u0301", "aeiouylrAEIOUYLR", "áéíóúýĺŕÁÉÍÓÚÝĹŔ"},
    {"\u030c", "cdelnrstzCDELNRSTZ", "čďěľňřšťžČĎĚĽŇŘŠŤŽ"},
    {"\u030a", "uU", "ůŮ"},
    {"\u0302", "oO", "ôÔ"},
    {"\u0308", "aouAOU", "äöüÄÖÜ"},
};
constexpr std::string_view kDotlessI = "\u0131";

// The letter at position `index` of a UTF-8 string of two-byte letters.
std::string_view nth_letter(std::string_view letters, size_t index) { return letters.substr(2 * index, 2); }

// The base letter (ending at the end of `out`) and `mark` as one letter;
// false when they do not make one.
bool compose_into(std::string& out, std::string_view mark) {
  const bool dotless = out.size() >= 2 && std::string_view(out).substr(out.size() - 2) == kDotlessI;
  if (dotless && mark == kAccents[0].mark) {
    out.replace(out.size() - 2, 2, "í");
    return true;
  }
  if (out.empty()) return false;
  for (const Accent& a : kAccents) {
    const size_t at = a.mark == mark ? a.bases.find(out.back()) : std::string_view::npos;
    if (at == std::string_view::npos) continue;
    out.pop_back();
    out += nth_letter(a.letters, at);
    return true;
  }
  return false;
}

// The accent that begins at text[i], if any.
std::string_view accent_at(std::string_view text, size_t i) {
  for (const Accent& a : kAccents)
    if (text.substr(i, a.mark.size()) == a.mark) return a.mark;
  return {};
}

// Characters of a UTF-8 text (the bytes that begin one).
size_t width_of(std::string_view s) {
  return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }));
}

// The byte where character number `n` of a UTF-8 text begins.
size_t byte_of_character(std::string_view s, size_t n) {
  for (size_t i = 0; i < s.size(); ++i)
    if ((uint8_t(s[i]) & 0xC0) != 0x80 && n-- == 0) return i;
  return s.size();
}

// A small letter: a-z, or a national letter (UTF-8, whose letters TeX's
// hyphenation breaks as it does a-z).
bool small_letter(char c) { return (c >= 'a' && c <= 'z') || uint8_t(c) >= 0x80; }

// A word that TeX hyphenated at a line's end is whole again: "soll-" and
// "icitudin" of the next line make "sollicitudin" on the first line.
void join_hyphenated(std::vector<std::string>& lines) {
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    std::string& line = lines[i];
    if (line.size() < 2 || line.back() != '-' || !small_letter(line[line.size() - 2])) continue;
    std::string& next = lines[i + 1];
    const size_t start = next.find_first_not_of(' ');
    if (start == std::string::npos || !small_letter(next[start])) continue;
    const size_t end = std::min(next.find(' ', start), next.size());
    line.pop_back();
    line += next.substr(start, end - start);
    const size_t rest = next.find_first_not_of(' ', end);
    next = rest == std::string::npos ? "" : next.substr(0, start) + next.substr(rest);
  }
}

// A line wider than the screen, broken at blanks; a word wider than the
// screen is cut.
void append_wrapped(std::string& out, std::string_view line, size_t width) {
  while (width_of(line) > width) {
    const size_t limit = byte_of_character(line, width);
    size_t blank = line.rfind(' ', limit);
    const size_t text = line.find_first_not_of(' ');
    if (blank == std::string_view::npos || blank <= text) blank = limit;
    std::string_view head = line.substr(0, blank);
    while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
    out += head;
    out += '\n';
    line.remove_prefix(blank);
    const size_t next = line.find_first_not_of(' ');
    line.remove_prefix(next == std::string_view::npos ? line.size() : next);
  }
  out += line;
}

// The lines of `text`, hyphenated words joined and each line fit into
// `width` characters.
std::string readable_lines(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  join_hyphenated(lines);
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    append_wrapped(out, lines[i], width);
  }
  return out;
}

}  // namespace

std::string text_pages(std::string_view text, size_t width) {
  if (!text.empty() && text.back() == '\f') text.remove_suffix(1);
  std::string out;
  int page = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const std::string_view mark = accent_at(text, i);
    if (!mark.empty() && compose_into(out, mark)) {
      i += mark.size() - 1;
      continue;
    }
    if (c != '\f') {
      out += c;
      continue;
    }
    if (!out.empty() && out.back() != '\n') out += '\n';
    out += "--- strana " + std::to_string(++page) + " ---\n";
  }
  return readable_lines(out, width);
}
