/*
 * Passes a file name and line number between processes as one datagram on a Unix socket. The
 * receiver opens the socket with open_places_socket and then asks receive_source_place for
 * messages; the sender finds the same socket through places_socket. Both must see the same runtime
 * directory and spell `dir` alike, since the socket's name is a hash of that text. A message is
 * the line number, a tab and the absolute path, and the receiver checks each part again.
 */
#include "source_places.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "position_store.h"

namespace {

std::string runtime_directory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return std::string(runtime) + "/pisar";
  return "/tmp/pisar-" + std::to_string(::getuid());
}

// The directory of the sockets, made for the user alone; false when it is
// someone else's or others may enter it.
bool private_directory(const std::string& dir) {
  // A directory that exists already is not accepted yet; it has to pass the checks below.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  // lstat does not follow a symbolic link, so a link put in the directory's place is refused. Mode
  // 0700 passes, 0750 does not.
  return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

bool socket_address(const std::string& path, sockaddr_un& addr) {
  // The >= keeps room for the terminating zero, which is copied along with the path.
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

std::optional<SourcePlace> parse_source_place(std::string_view text) {
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  int line = 0;
  const std::string_view digits = text.substr(colon + 1);
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), line);
  if (ec != std::errc() || end != digits.data() + digits.size() || line < 1) return std::nullopt;
  std::error_code fs_ec;
  const std::filesystem::path file = std::filesystem::absolute(std::string(text.substr(0, colon)), fs_ec);
  if (fs_ec) return std::nullopt;
  return SourcePlace{file.lexically_normal().string(), line};
}

std::string places_socket(const std::string& dir) { return runtime_directory() + "/" + path_hash(dir) + ".sock"; }

int open_places_socket(const std::string& dir) {
  if (!private_directory(runtime_directory())) return -1;
  const std::string path = places_socket(dir);
  sockaddr_un addr;
  if (!socket_address(path, addr)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  // One session works in a directory (its lock says so): a socket there
  // is a dead session's.
  ::unlink(path.c_str());
  // The mask makes the socket private from the moment bind creates it, before chmod sets the exact
  // mode. It holds for the whole process, so it is put back right after.
  const mode_t old_mask = ::umask(077);
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
  ::umask(old_mask);
  if (!bound || ::chmod(path.c_str(), 0600) != 0) {
    ::close(fd);
    return -1;
  }
  // The caller owns the descriptor from here on.
  return fd;
}

bool send_source_place(const std::string& dir, const SourcePlace& place) {
  sockaddr_un addr;
  if (!socket_address(places_socket(dir), addr)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // The number comes first because it can hold no tab: the first tab is then the separator even
  // when the path has tabs.
  const std::string message = std::to_string(place.line) + "\t" + place.file;
  const bool sent = ::sendto(fd, message.data(), message.size(), 0, reinterpret_cast<const sockaddr*>(&addr),
                             sizeof addr) == ssize_t(message.size());
  ::close(fd);
  return sent;
}

std::optional<SourcePlace> receive_source_place(int fd) {
  char buf[4200];
  const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
  // No waiting message, an error and an empty datagram all end here.
  if (n <= 0) return std::nullopt;
  const std::string_view message(buf, size_t(n));
  const size_t tab = message.find('\t');
  if (tab == std::string_view::npos) return std::nullopt;
  int line = 0;
  const auto [end, ec] = std::from_chars(message.data(), message.data() + tab, line);
  if (ec != std::errc() || end != message.data() + tab || line < 1) return std::nullopt;
  const std::string_view file = message.substr(tab + 1);
  // A zero byte would cut the path short wherever it is used as a C string.
  if (file.empty() || file[0] != '/' || file.find('\0') != std::string_view::npos) return std::nullopt;
  return SourcePlace{std::string(file), line};
}
