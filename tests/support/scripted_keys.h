// A key source that plays a script written in a readable notation: literal
// text (UTF-8; national letters become their Kamenický bytes) and keys in
// angle brackets such as <Enter> <F8> <S-F7> <C-F1> <A-F10> <A-b> <A-1>
// <C-Left> <C-u> <C-\> <C-Enter>, <Paste> and </Paste> around pasted
// text (its line ends as <Enter>); <lt> is a literal "<". Line ends in
// the script are ignored, so that a script may span lines.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/terminal/key_source.h"

// The codes of a script; throws std::invalid_argument on an unknown key name.
// A character the code page lacks that no stand-in holds is the key
// scan::kForeign, its character added to `foreign` (dropped without it).
std::vector<uint8_t> parse_key_script(std::string_view script, const StandIns* stand_ins = nullptr,
                                      std::vector<char32_t>* foreign = nullptr);

class ScriptedKeys : public KeySource {
 public:
  explicit ScriptedKeys(std::string_view script) : script_(script) {}
  uint8_t read_code() override;
  bool finished() const { return next_ >= codes().size(); }
  // Given before the first key is read, the script's text types the
  // stand-ins' characters as their stand-ins.
  void set_stand_ins(const StandIns* stand_ins) override;
  char32_t take_foreign() override;

 private:
  // The script is turned into codes when its first key is read, with the
  // stand-ins known by then.
  const std::vector<uint8_t>& codes() const;

  std::string script_;
  const StandIns* stand_ins_ = nullptr;
  mutable std::vector<uint8_t> codes_;
  mutable std::vector<char32_t> foreign_;
  size_t next_foreign_ = 0;
  mutable bool parsed_ = false;
  size_t next_ = 0;
};
