// The braced arguments of named commands in TeX source: what \input,
// \label, \ref, \cite and the like name, found in the text without its
// comments, an optional argument in brackets passed over.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct CommandArgument {
  std::string command;   // as listed, "\\input"
  std::string argument;  // the braced argument's text
  int line;              // of the command, from 1
};

// Every use of the commands in `text`, in order. A command's name ends
// where no letter and no "*" follows: "\inputencoding" is not "\input",
// and a starred form is a command of its own.
std::vector<CommandArgument> command_arguments(std::string_view text, std::initializer_list<std::string_view> commands);

// The text without the blanks (spaces, tabs, line ends) around it.
std::string_view trimmed_blanks(std::string_view text);

// The names of a comma-separated list, blanks around them taken away.
std::vector<std::string> listed_names(std::string_view list);
