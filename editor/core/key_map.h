// The key map: which operation each key runs; a key without an operation
// does nothing. Each floor binds its own keys into it; the editor's map is
// wired in editor/top/key_bindings.
#pragma once
#include <array>
#include <cstdint>

#include "common/terminal/key_source.h"

struct Editor;

// An operation bound to a key. Most need nothing of the key; one bound to
// many keys (the typed characters, the digits, the leaving keys) receives
// it: a character as the keyboard layout gave it, or the extended key.
using Operation = void (*)(Editor&);
using KeyOperation = void (*)(Editor&, Key);

// What a key runs, and a few words of what that is.
struct Binding {
  Operation operation = nullptr;
  KeyOperation key_operation = nullptr;
  const char* what = "";
  bool bound() const { return operation != nullptr || key_operation != nullptr; }
  void run(Editor& ed, Key key) const {
    if (operation != nullptr) operation(ed);
    if (key_operation != nullptr) key_operation(ed, key);
  }
};

// One table for the character codes (1-255) and one for the scan codes of
// extended keys. A key is bound once: binding a bound key is a fault of
// the map and throws std::logic_error naming both; the one intended
// override, expression mode taking the letters, says so with rebind.
class KeyMap {
 public:
  void bind_character(uint8_t code, Operation operation, const char* what) {
    bind_character(code, {operation, nullptr, what});
  }
  void bind_character(uint8_t code, KeyOperation operation, const char* what) {
    bind_character(code, {nullptr, operation, what});
  }
  void bind_extended(uint8_t scan, Operation operation, const char* what) {
    bind_extended(scan, {operation, nullptr, what});
  }
  void bind_extended(uint8_t scan, KeyOperation operation, const char* what) {
    bind_extended(scan, {nullptr, operation, what});
  }
  void rebind_character(uint8_t code, KeyOperation operation, const char* what) {
    character_[code] = {nullptr, operation, what};
  }

  const Binding& character(uint8_t code) const { return character_[code]; }
  const Binding& extended(uint8_t scan) const { return extended_[scan]; }

 private:
  void bind_character(uint8_t code, const Binding& binding);
  void bind_extended(uint8_t scan, const Binding& binding);
  std::array<Binding, 256> character_{};
  std::array<Binding, 256> extended_{};
};
