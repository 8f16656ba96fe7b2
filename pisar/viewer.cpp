#include "pisar/viewer.h"

namespace {

Viewer text_viewer(bool second) {
  Viewer v{"pdftotext", {"-enc", "UTF-8"}, "poppler-utils", false};
  if (!second) v.options.push_back("-layout");
  return v;
}

const Viewer kDesktopDefault{"xdg-open", {}, "xdg-utils", true};

const std::vector<Viewer> kPdfViewers = {
    {"evince", {}, "evince", true},
    {"okular", {}, "okular", true},
    {"zathura", {}, "zathura", true},
    {"mupdf", {}, "mupdf", true},
    {"qpdfview", {}, "qpdfview", true},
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

std::vector<std::string> viewer_arguments(const Viewer& v, const std::string& pdf, const PdfPlace& place) {
  std::vector<std::string> args = v.options;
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

}  // namespace

std::string text_pages(std::string_view text) {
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
  return out;
}
