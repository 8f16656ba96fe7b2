/*
 * Binds operations to character and scan codes through one shared check: a slot that already holds
 * an operation throws before anything is stored, so the earlier binding stays and replacing it
 * takes rebind_character.
 */
#include "editor/core/key_map.h"

#include <stdexcept>
#include <string>

namespace {

void bind(Binding& slot, const Binding& binding, const char* kind, int key) {
  if (slot.bound())
    throw std::logic_error(std::string("key map: ") + kind + " " + std::to_string(key) + " is bound to \"" + slot.what +
                           "\", not to \"" + binding.what + "\"");
  slot = binding;
}

}  // namespace

void KeyMap::bind_character(uint8_t code, const Binding& binding) {
  bind(character_[code], binding, "character", code);
}

void KeyMap::bind_extended(uint8_t scan, const Binding& binding) { bind(extended_[scan], binding, "scan code", scan); }
