// Text pasted into the terminal goes in as it stands: no keyboard layout,
// no typing aids, no completion popup; its line ends become line ends of
// the document, and the screen is repainted once, at the end.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class KeyMap;
class KeySource;
struct Editor;

// The pasted text up to the end of the paste: characters as they came, a
// line end ("\n") for each Enter or Ctrl+Enter (a CR LF pair is one);
// other keys are dropped. A character the code page lacks goes in as the
// byte `foreign` gives for it, or is left out when it gives none.
std::string read_pasted_text(KeySource& keys, const std::function<std::optional<uint8_t>(char32_t)>& foreign);

// Puts `text` in at the cursor. A line longer than a row becomes a run of
// rows in a today's document and is wrapped in a document in the code
// page; the cursor goes after the text. Nothing goes in when the lines do
// not fit below the line limit (the warning says so).
void paste_text(Editor& ed, std::string_view text);

void bind_paste_keys(KeyMap& m);
