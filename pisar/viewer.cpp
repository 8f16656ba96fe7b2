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

// The fonts of a stock installation make "í" of a dotless i and an accent.
constexpr std::string_view kDotlessIAcute = "\u0131\u0301";
constexpr std::string_view kIAcute = "\u00ed";

std::string text_pages(std::string_view text) {
  if (!text.empty() && text.back() == '\f') text.remove_suffix(1);
  std::string out;
  int page = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (text.substr(i, kDotlessIAcute.size()) == kDotlessIAcute) {
      out += kIAcute;
      i += kDotlessIAcute.size() - 1;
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
