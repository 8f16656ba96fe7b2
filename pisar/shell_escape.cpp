/*
 * Tells whether a document wants to run outside programs and remembers the user's yes or no for
 * it. The code is scanned before a run, the log after a failed one; a kept answer goes before
 * both. That answer is a single line, y or n, in a state file found from the root and the
 * extension below.
 */
#include "pisar/shell_escape.h"

#include <unistd.h>

#include <vector>

#include "common/base/dos_error.h"
#include "common/hand_over/position_store.h"
#include "pisar/preamble.h"

namespace {

constexpr std::string_view kExtension = ".shell";

}  // namespace

std::string shell_escape_reason(std::string_view code) {
  // Packages are tried before the raw commands: code with both minted and \write18 gives "balik
  // minted".
  for (const std::string_view package : {"minted", "svg", "pythontex", "gnuplottex"})
    if (loads_package(code, {package})) return "balik " + std::string(package);
  if (code.find("\\write18") != std::string_view::npos) return "\\write18";
  if (code.find("\\ShellEscape") != std::string_view::npos) return "\\ShellEscape";
  return "";
}

// Every log speaks of "shell escape" (restricted shell escape is on by
// default); what asks for it names the option.
bool log_asks_for_shell_escape(std::string_view log) { return log.find("-shell-escape") != std::string_view::npos; }

std::optional<bool> kept_shell_escape_answer(const std::string& root) {
  const auto lines = read_document_state(root, kExtension, 1);
  if (!lines || lines->empty()) return std::nullopt;
  // Other content counts as no answer, so the user can be asked again.
  if (lines->front() == "y") return true;
  if (lines->front() == "n") return false;
  return std::nullopt;
}

void keep_shell_escape_answer(const std::string& root, bool allowed) {
  try {
    write_document_state(root, kExtension, {allowed ? "y" : "n"});
  } catch (const RuntimeError&) {
  }
}

void forget_shell_escape_answer(const std::string& root) {
  const std::string file = document_state_file(root, kExtension);
  if (!file.empty()) ::unlink(file.c_str());
}
