// The key source of the real terminal: reads the bytes of the keys from a
// file descriptor and decodes them into PC codes.
#pragma once
#include <deque>
#include <functional>
#include <stdexcept>

#include "key_decoder.h"
#include "key_source.h"

class TerminalKeys : public KeySource {
 public:
  // How long the rest of an escape sequence may take before a lone ESC
  // counts as the Esc key.
  static constexpr int kEscapeTimeoutMs = 25;

  // Reads from input_fd. before_wait runs each time the source is about to
  // block (the caller presents its screen there). A byte arriving on
  // wake_fd (-1 for none) interrupts the wait, is drained, and before_wait
  // runs again before waiting on.
  TerminalKeys(int input_fd, int wake_fd, std::function<void()> before_wait)
      : input_fd_(input_fd), wake_fd_(wake_fd), before_wait_(std::move(before_wait)) {}

  // Throws InputClosed when the input has ended.
  uint8_t read_code() override;
  bool key_waiting() override { return !codes_.empty() || input_ready(); }
  void set_stand_ins(const StandIns* stand_ins) override { decoder_.set_stand_ins(stand_ins); }
  char32_t take_foreign() override { return decoder_.take_foreign(); }
  std::optional<SourcePlace> take_place() override;
  // Places arriving on the socket `fd` (common/source_places.h) come as
  // scan::kPlace keys between the typed ones.
  void listen_for_places(int fd) { places_fd_ = fd; }
  // A key that comes from elsewhere than the input (a changed window),
  // read before the keys still to be decoded.
  void push_key(const std::vector<uint8_t>& codes) { take(codes); }

 private:
  void wait_and_read();
  bool input_ready() const;
  void read_input();
  void drain_wake();
  void receive_places();
  void take(const std::vector<uint8_t>& codes) { codes_.insert(codes_.end(), codes.begin(), codes.end()); }

  int input_fd_;
  int wake_fd_;
  std::function<void()> before_wait_;
  KeyDecoder decoder_;
  std::deque<uint8_t> codes_;
  int places_fd_ = -1;
  std::deque<SourcePlace> places_;
};
