// The editor's key map: every floor's keys bound into one KeyMap, and the
// lookups of the main loop.
#pragma once
#include <cstdint>

#include "editor/core/key_map.h"

// Fills the bindings of every key.
KeyMap build_key_map();

// The editor's key map, built on first use.
const KeyMap& key_map();

// What a key runs; an unbound key's binding runs nothing.
const Binding& character_binding(uint8_t code);
const Binding& extended_binding(uint8_t scan);
