/*
 * Fills two tables, one indexed by character code and one by scan code; both bind calls share a
 * helper that refuses an occupied slot, while rebinding overwrites it unasked.
 */
#include "editor/core/key_map.h"

#include <stdexcept>
#include <string>

namespace {

void bind(Binding& slot, Operation operation, const char* what, const char* kind, int key) {
  // A slot counts as free while its operation is null, whatever its text.
  if (slot.operation != nullptr)
    throw std::logic_error(std::string("key map: ") + kind + " " + std::to_string(key) + " is bound to \"" + slot.what +
                           "\", not to \"" + what + "\"");
  slot = {operation, what};
}

}  // namespace

void KeyMap::bind_character(uint8_t code, Operation operation, const char* what) {
  bind(character_[code], operation, what, "character", code);
}

void KeyMap::bind_extended(uint8_t scan, Operation operation, const char* what) {
  bind(extended_[scan], operation, what, "scan code", scan);
}

void KeyMap::rebind_character(uint8_t code, Operation operation, const char* what) {
  character_[code] = {operation, what};
}
