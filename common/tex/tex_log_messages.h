// The messages of a TeX log that point into the typeset files: errors
// (written as file:line messages, or "! message" where TeX names no
// line), warnings of undefined references and citations, overfull boxes.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TexMessageKind { Error, UndefinedReference, OverfullBox };

struct TexLogMessage {
  TexMessageKind kind = TexMessageKind::Error;
  // As the typesetter named it, without a leading "./": relative to the
  // directory it ran in, or absolute. Empty when the log does not tell.
  std::string file;
  int line = 0;  // 0: the log names none
  // TeX's words; of an error with the command it stopped after (the end of
  // its "l.LINE ..." line).
  std::string words;
  // Of an error, what TeX had read of the line when it stopped (its
  // "l.LINE ..." line after the number): the error is at its end.
  std::string context;
};

// The messages in the order they are stepped through: the errors, then
// the warnings of undefined references and citations, then the overfull
// boxes, each in the order of the log. What an error brings in its wake
// ("Emergency stop.", "==> Fatal error occurred ...") is no message of its
// own; alone, it is one.
std::vector<TexLogMessage> tex_log_messages(std::string_view log);

// The error the editor starts on: the first in a file of the document
// (a path relative to where TeX ran), else the first of all. Its index
// among `messages` (their size when they hold no error), or the error of
// the log (nothing when it reports none).
size_t start_error(const std::vector<TexLogMessage>& messages);
std::optional<TexLogMessage> first_tex_error(std::string_view log);
