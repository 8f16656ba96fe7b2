// Places of the source sent to a running session: "pisar --goto FILE:LINE"
// (a PDF viewer's inverse search) reaches the session of the document's
// directory through a datagram socket in the user's runtime directory,
// and the editor of that session goes there. The directory is the user's
// alone (mode 700) and so is the socket (600): no other user can send.
#pragma once
#include <optional>
#include <string>
#include <string_view>

struct SourcePlace {
  std::string file;  // absolute
  int line = 1;
  bool operator==(const SourcePlace&) const = default;
};

// The environment variable that hands the editor the socket's descriptor.
inline constexpr const char* kPlacesFdVariable = "PISAR_PLACES_FD";

// "FILE:LINE" of a command line, FILE made absolute from the current
// directory; nothing for anything else.
std::optional<SourcePlace> parse_source_place(std::string_view text);

// The socket of the session that works in the directory `dir` (absolute),
// from $XDG_RUNTIME_DIR (or a directory of the user's own under /tmp).
std::string places_socket(const std::string& dir);

// The session's end of it: a socket bound at places_socket(dir), the
// user's alone; -1 when it cannot be made. A socket left by a session that
// ended without removing it is replaced.
int open_places_socket(const std::string& dir);

// Sends the place to the session of `dir`; false when none listens there.
bool send_source_place(const std::string& dir, const SourcePlace& place);

// A place that arrived on the socket `fd`; nothing when none is waiting
// or what came is no place.
std::optional<SourcePlace> receive_source_place(int fd);
