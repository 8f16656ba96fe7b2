#include "editor/tex/insert_text.h"

#include <array>

#include "editor/core/editor.h"
#include "editor/core/layouts.h"
#include "editor/editing/place_text.h"
#include "editor/tex/completion.h"

namespace {

// The popup shown is set aside before the text is placed and closed after
// it, where the popup offered for the new word does not cover it.
void insert_with(Editor& ed, std::string_view text, bool (*place)(Editor&, std::string_view)) {
  if (ed.popup.hint_count > 0) set_popup_aside(ed);
  if (place(ed, text) && !ed.modes.replace_mode) offer_completion(ed);
  finish_popup(ed);
}

}  // namespace

void insert_text(Editor& ed, std::string_view text) { insert_with(ed, text, place_text); }

void insert_verbatim(Editor& ed, std::string_view text) { insert_with(ed, text, place_verbatim); }

std::string layout_text(const Editor& ed, uint8_t code) {
  static constexpr std::array<std::string_view, 10> kRussianDigits{"{\\s}",  "{\\E}",  "{\\EB}", "{\\S}", "{\\C}",
                                                                   "{\\TZ}", "{\\SC}", "{\\JU}", "{\\e}", "{\\eb}"};
  const char c = char(code);
  if (ed.modes.kb_layout == layout::kSlovak && code >= kFirstKeyText && code <= kLastKeyText) {
    const ListingEntry& entry = ed.formulas.key_text[code];
    // A key the table leaves empty types itself rather than nothing.
    if (!entry.empty()) return entry.str();
  }
  if (ed.modes.kb_layout == layout::kRussian) {
    if (c == '-') return "{\\c}";
    if (c == '=') return "{\\tz}";
    if (c == '[') return "{\\sc}";
    if (c >= '0' && c <= '9') return std::string(kRussianDigits[size_t(c - '0')]);
  }
  return std::string(1, c);
}

void type_key(Editor& ed, uint8_t code) { insert_text(ed, layout_text(ed, code)); }
