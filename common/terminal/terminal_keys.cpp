/*
 * Turns bytes from the input descriptor into a queue of PC codes that read_code hands out one at a
 * time. While the queue is empty, read_code repeats wait_and_read, which polls the input, wake and
 * place descriptors and handles one event per pass. Typed keys and arriving places share that
 * queue, so the program meets them in one order.
 */
#include "terminal_keys.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

uint8_t TerminalKeys::read_code() {
  while (codes_.empty()) wait_and_read();
  const uint8_t code = codes_.front();
  codes_.pop_front();
  return code;
}

bool TerminalKeys::input_ready() const {
  pollfd p{input_fd_, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

void TerminalKeys::drain_wake() {
  char buf[64];
  // Ends on the read that fails once the pipe is empty, so wake_fd_ must be non-blocking, as
  // TerminalSession makes it.
  while (read(wake_fd_, buf, sizeof buf) > 0) {
  }
}

void TerminalKeys::read_input() {
  char buf[4096];
  const ssize_t n = read(input_fd_, buf, sizeof buf);
  if (n > 0) {
    take(decoder_.feed(std::string_view(buf, size_t(n))));
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // What was still unfinished is complete now; only then is the input over.
  take(decoder_.time_out());
  // Codes released by the time-out are delivered first; a later read that yields nothing throws.
  if (codes_.empty()) throw InputClosed();
}

std::optional<SourcePlace> TerminalKeys::take_place() {
  if (places_.empty()) return std::nullopt;
  SourcePlace place = places_.front();
  places_.pop_front();
  return place;
}

void TerminalKeys::receive_places() {
  while (std::optional<SourcePlace> place = receive_source_place(places_fd_)) {
    places_.push_back(*place);
    // One key per queued place, so take_place finds an entry for each.
    take({0, scan::kPlace});
  }
}

// Keys already typed are decoded without presenting first, so that typing
// ahead (or pasting) does not cost a repaint per key.
void TerminalKeys::wait_and_read() {
  if (!input_ready()) before_wait_();
  pollfd fds[3] = {{input_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}, {places_fd_, POLLIN, 0}};
  const int rc = poll(fds, 3, decoder_.pending() ? kEscapeTimeoutMs : -1);
  if (rc < 0) {
    if (errno == EINTR) return;
    throw InputClosed();
  }
  if (rc == 0) {
    take(decoder_.time_out());
    return;
  }
  if (wake_fd_ >= 0 && (fds[1].revents & POLLIN)) {
    drain_wake();
    return;
  }
  if (places_fd_ >= 0 && (fds[2].revents & POLLIN)) {
    receive_places();
    return;
  }
  // A hang-up still goes through read_input, so bytes left in the descriptor are not lost.
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
    read_input();
  else if (fds[0].revents & POLLNVAL)
    throw InputClosed();
}
