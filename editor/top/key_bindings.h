// The editor's key map: every floor's keys bound into one KeyMap, and the
// lookups of the main loop.
#pragma once
#include <cstdint>

#include "editor/core/key_map.h"

// Fills the bindings of every key.
KeyMap build_key_map();

// The editor's key map, built on first use.
const KeyMap& key_map();

// The operation for a key, or nullptr for an unbound one.
Operation character_operation(uint8_t code);
Operation extended_operation(uint8_t scan);
