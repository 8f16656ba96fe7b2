// The key map: which operation each key runs. One table for the character
// codes and one for the scan codes of extended keys; a key without an
// operation does nothing.
#pragma once
#include <array>
#include <cstdint>

struct Editor;

// An operation bound to a key; it finds the key itself in ed.last_key.
using Operation = void (*)(Editor&);

struct KeyMap {
  std::array<Operation, 256> character{};  // by character code 1-255
  std::array<Operation, 256> extended{};   // by scan code, after a 0
};

// Fills the bindings of every key.
KeyMap build_key_map();

// The editor's key map, built on first use.
const KeyMap& key_map();

// The operation for a key, or nullptr for an unbound one.
Operation character_operation(uint8_t code);
Operation extended_operation(uint8_t scan);
