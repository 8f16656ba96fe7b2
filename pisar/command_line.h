// The driver's command line: pisar [-f FORMULA_FILE] [-k] [-s] [DOCUMENT],
// or pisar --goto FILE:LINE.
#pragma once
#include <string>
#include <vector>

struct Options {
  std::string document;      // empty: the editor takes the last document of its name list
  std::string formula_file;  // empty: the user's own copy of the shipped one
  bool help = false;
  bool version = false;
  bool ask_keyboard = false;      // -k: ask again which letters the keyboard types
  bool ask_shell_escape = false;  // -s: ask again whether the document may run programs
  std::string goto_place;         // --goto FILE:LINE: send the session of FILE there
  std::string error;              // what is wrong with the command line
};

Options parse_command_line(const std::vector<std::string>& args);

inline constexpr const char* kUsage =
    "pouzitie: pisar [-f SUBOR_FORMUL] [-k] [-s] [DOKUMENT]\n"
    "          pisar --goto SUBOR:RIADOK\n"
    "  -f SUBOR_FORMUL  iny subor formul nez vlastna kopia dodaneho latex.frm\n"
    "  -k               znova sa opytaj, co pise klavesnica (rozlozenie na zaciatku)\n"
    "  -s               znova sa opytaj, ci smie dokument spustat programy (-shell-escape)\n"
    "  --goto SUBOR:RIADOK  bezaci pisar dokumentu ide na to miesto (spatne hladanie z PDF);\n"
    "                   ked ziadny nebezi, zacne na tom mieste\n"
    "  --help           tato napoveda;  --version  verzia\n";
