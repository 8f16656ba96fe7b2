// Shell escape lets a document run programs (\write18): what minted and
// svg need, and what no document may grant itself. The driver asks the
// user once per document, keeps the answer in the state directory beside
// the document's position, and passes -shell-escape only after a yes.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// What in the code asks for shell escape: "balik minted", "balik svg",
// "\write18"; empty when nothing does.
std::string shell_escape_reason(std::string_view code);

// Whether TeX's log says that the run needed shell escape.
bool log_asks_for_shell_escape(std::string_view log);

// The answer kept for the root; nothing when the user was never asked.
std::optional<bool> kept_shell_escape_answer(const std::string& root);
// Keeps it; a failure to write it only means the question comes again.
void keep_shell_escape_answer(const std::string& root, bool allowed);
// Forgets it (pisar -s): the next run that needs shell escape asks again.
void forget_shell_escape_answer(const std::string& root);
