/*
 * Sorts the arguments into Options in one pass from left to right. The first error ends the pass
 * with its message in error, and what was set before it stays set.
 */
#include "pisar/command_line.h"

Options parse_command_line(const std::vector<std::string>& args) {
  Options o;
  bool options_end = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // After the first "--", arguments that begin with a dash are taken as the document.
    if (!options_end && a == "--") {
      options_end = true;
    } else if (!options_end && (a == "-h" || a == "--help")) {
      o.help = true;
    } else if (!options_end && a == "--version") {
      o.version = true;
    } else if (!options_end && a == "-k") {
      o.ask_keyboard = true;
    } else if (!options_end && a == "-s") {
      o.ask_shell_escape = true;
    } else if (!options_end && a == "--goto") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        o.error = "za --goto chyba SUBOR:RIADOK";
        return o;
      }
      // Steps over the value, so that the loop does not read it as an argument.
      o.goto_place = args[++i];
    } else if (!options_end && a == "-f") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        o.error = "za -f chyba meno suboru formul";
        return o;
      }
      o.formula_file = args[++i];
    } else if (!options_end && a.size() > 1 && a[0] == '-') {
      // A lone "-" does not come here; it counts as a document name.
      o.error = "neznama volba " + a;
      return o;
    } else if (o.document.empty()) {
      o.document = a;
    } else {
      o.error = "len jeden dokument, navyse: " + a;
      return o;
    }
  }
  return o;
}
