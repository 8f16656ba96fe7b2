// Random key runs of the whole editor on the demo document, with a hash of
// the screen and of the files in the working directory after every key:
// one line "SEED KEY HASH" per key. The same runs built from two versions
// of the code must print the same lines when a change is meant to keep
// every behaviour and byte (tests/tools/differential compares them).
//
//   key_run_hashes DATA_DIR FIRST_SEED SEEDS KEYS
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The run's header alone, which brings the screen and the key source: the
// tool builds against older trees too, whose headers lay elsewhere.
#include "editor/top/run_editor.h"

namespace fs = std::filesystem;

namespace {

struct Hash {
  uint64_t value = 1469598103934665603ull;
  void add(const void* data, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      value ^= static_cast<const uint8_t*>(data)[i];
      value *= 1099511628211ull;
    }
  }
  void add(const std::string& s) { add(s.data(), s.size()); }
  void add(int n) { add(&n, sizeof n); }
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

uint64_t state_hash(const Screen& screen) {
  Hash h;
  for (int row = 1; row <= screen.rows(); ++row)
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Cell& c = screen.cell(col, row);
      h.add(&c.ch, 1);
      h.add(&c.attr, 1);
    }
  h.add(screen.cursor_col());
  h.add(screen.cursor_row());
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator("."))
    if (e.is_regular_file()) files.push_back(e.path().filename());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    h.add(f.string());
    h.add(read_file(f));
  }
  return h.value;
}

// The keys that leave the editor for the driver: pressed seldom, so that a
// run goes on long enough to reach the deeper states.
const std::vector<uint8_t> kLeavingKeys = {scan::f(5),       scan::f(9),       scan::ctrl_f(1),  scan::ctrl_f(2),
                                           scan::ctrl_f(4),  scan::ctrl_f(5),  scan::ctrl_f(6),  scan::ctrl_f(9),
                                           scan::shift_f(4), scan::shift_f(5), scan::shift_f(6), scan::shift_f(8)};

// Extended keys a user presses: the cursor keys, the F keys with their
// Shift, Ctrl and Alt forms but the leaving ones, Alt with a letter or
// digit.
std::vector<uint8_t> extended_keys() {
  std::vector<uint8_t> keys = {scan::kHome,     scan::kUp,        scan::kPgUp,    scan::kLeft,     scan::kRight,
                               scan::kEnd,      scan::kDown,      scan::kPgDn,    scan::kIns,      scan::kDel,
                               scan::kCtrlLeft, scan::kCtrlRight, scan::kCtrlEnd, scan::kCtrlPgDn, scan::kCtrlHome,
                               scan::kCtrlPgUp, scan::kAltMinus,  scan::kF11,     scan::kF12,      scan::kShiftF12};
  for (int n = 1; n <= 10; ++n)
    for (uint8_t k : {scan::f(n), scan::shift_f(n), scan::ctrl_f(n), scan::alt_f(n)})
      if (std::find(kLeavingKeys.begin(), kLeavingKeys.end(), k) == kLeavingKeys.end()) keys.push_back(k);
  for (char c = 'a'; c <= 'z'; ++c) keys.push_back(scan::alt_letter(c));
  for (uint8_t k = scan::kAlt1; k <= scan::kAlt0; ++k) keys.push_back(k);
  return keys;
}

// Random keys; before each key is given, the state it leaves is hashed and
// printed.
class HashingKeys : public KeySource {
 public:
  HashingKeys(unsigned seed, int keys, const Screen& screen) : rng_(seed), seed_(seed), left_(keys), screen_(screen) {}
  uint8_t read_code() override {
    if (pending_scan_) return std::exchange(pending_scan_, uint8_t(0));
    if (left_-- == 0) throw KeysExhausted();
    std::printf("%u %d %016llx\n", seed_, count_, static_cast<unsigned long long>(state_hash(screen_)));
    show_if_asked();
    ++count_;
    const uint8_t code = next_code();
    given_.push_back(code);
    if (pending_scan_) given_.push_back(pending_scan_);
    return code;
  }

 private:
  uint8_t next_code() {
    const int kind = int(rng_() % 100);
    if (kind < 55) return printable();
    if (kind < 70) {
      static const uint8_t kEditing[] = {'\r', '\b', '\t', 10, 25, 28, 21, 14};  // Enter, BS, Tab, ^J ^Y ^\ ^U ^N
      return kEditing[rng_() % std::size(kEditing)];
    }
    if (kind < 75) return uint8_t(1 + rng_() % 26);  // Ctrl+letter
    pending_scan_ =
        rng_() % 400 == 0 ? kLeavingKeys[rng_() % kLeavingKeys.size()] : extended_[rng_() % extended_.size()];
    return 0;
  }

  // KEY_RUN_SHOW="SEED KEY" shows that state on standard error: the keys
  // that led there and the screen, to find what two versions disagree on.
  void show_if_asked() {
    const char* show = std::getenv("KEY_RUN_SHOW");
    unsigned seed = 0;
    int key = -1;
    if (show == nullptr || std::sscanf(show, "%u %d", &seed, &key) != 2 || seed != seed_) return;
    if (count_ != key) return;
    std::fprintf(stderr, "keys:");
    for (uint8_t code : given_) std::fprintf(stderr, " %d", code);
    std::fprintf(stderr, "\ncursor %d %d\n", screen_.cursor_col(), screen_.cursor_row());
    for (int row = 1; row <= screen_.rows(); ++row)
      std::fprintf(stderr, "%2d|%s|\n", row, screen_.row_text(row).c_str());
  }
  // A printable character: mostly letters and blanks, sometimes national
  // letters (bytes above 127), never "/" so that names stay here.
  uint8_t printable() {
    static const std::string kText = "aaeeiioouu  nrstlkvmpdzbcyh,.;:!?{}$\\^_1234567890~%&";
    if (rng_() % 8 == 0) return uint8_t(128 + rng_() % 128);
    return uint8_t(kText[rng_() % kText.size()]);
  }
  std::vector<uint8_t> given_;
  std::mt19937 rng_;
  unsigned seed_;
  int left_;
  int count_ = 0;
  uint8_t pending_scan_ = 0;
  const Screen& screen_;
  std::vector<uint8_t> extended_ = extended_keys();
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: key_run_hashes DATA_DIR FIRST_SEED SEEDS KEYS\n");
    return 2;
  }
  const fs::path data = fs::absolute(argv[1]);
  const unsigned first = unsigned(std::stoul(argv[2]));
  const unsigned seeds = unsigned(std::stoul(argv[3]));
  const int keys = std::stoi(argv[4]);
  const fs::path work = fs::temp_directory_path() / ("key-run-hashes-" + std::to_string(getpid()));
  for (unsigned seed = first; seed < first + seeds; ++seed) {
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy_file(data / "demo.tex", work / "demo.tex");
    fs::copy_file(data / "latex.frm", work / "latex.frm");
    fs::current_path(work);
    Screen screen;
    HashingKeys source(seed, keys, screen);
    try {
      run_editor(screen, source, {"demo.tex", "latex.frm"});
      std::printf("%u end %016llx\n", seed, static_cast<unsigned long long>(state_hash(screen)));
    } catch (const KeysExhausted&) {
    } catch (const std::exception& e) {
      std::printf("%u error %s\n", seed, e.what());
    }
    fs::current_path(data);
  }
  fs::remove_all(work);
  return 0;
}
