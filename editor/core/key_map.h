// The key map: which operation each key runs; a key without an operation
// does nothing. Each floor binds its own keys into it; the editor's map is
// wired in editor/top/key_bindings.
#pragma once
#include <array>
#include <cstdint>

struct Editor;

// An operation bound to a key; it finds the key itself in ed.last_key.
using Operation = void (*)(Editor&);

// What a key runs, and a few words of what that is.
struct Binding {
  Operation operation = nullptr;
  const char* what = "";
};

// One table for the character codes (1-255) and one for the scan codes of
// extended keys. A key is bound once: binding a bound key is a fault of
// the map and throws std::logic_error naming both; the one intended
// override, expression mode taking the letters, says so with rebind.
class KeyMap {
 public:
  void bind_character(uint8_t code, Operation operation, const char* what);
  void bind_extended(uint8_t scan, Operation operation, const char* what);
  void rebind_character(uint8_t code, Operation operation, const char* what);

  const Binding& character(uint8_t code) const { return character_[code]; }
  const Binding& extended(uint8_t scan) const { return extended_[scan]; }

 private:
  std::array<Binding, 256> character_{};
  std::array<Binding, 256> extended_{};
};
