// Long runs of random keys over the demo document: whatever the user
// presses, the document stays well formed, the cursor stays in its window
// and the text rows show the lines they stand for.
#include <gtest/gtest.h>

#include "editor/core/editor.h"
#include "editor/top/main_loop.h"
#include "tests/unit/editor_files.h"
#include "tests/unit/random_run.h"

namespace {

// Random PC key codes: mostly typing, with every editing, moving and
// switching key among them; the keys that end the editor are left out so
// that a run goes on.
class RandomKeys : public random_run::RandomKeySource {
 public:
  using RandomKeySource::RandomKeySource;

 private:
  uint8_t pick_key() override {
    const int kind = pick(100);
    if (kind < 55) return uint8_t(32 + pick(95));    // ASCII text
    if (kind < 62) return uint8_t(128 + pick(127));  // national letters
    if (kind < 72) {
      static const uint8_t kControls[] = {13, 10, 8, 9, 27, 28, 21, 3, 25, 26, 22, 32};
      return kControls[pick(sizeof kControls)];
    }
    static const uint8_t kExtended[] = {scan::kLeft,
                                        scan::kRight,
                                        scan::kUp,
                                        scan::kDown,
                                        scan::kHome,
                                        scan::kEnd,
                                        scan::kPgUp,
                                        scan::kPgDn,
                                        scan::kCtrlHome,
                                        scan::kCtrlEnd,
                                        scan::kIns,
                                        scan::kDel,
                                        scan::kCtrlLeft,
                                        scan::kCtrlRight,
                                        scan::alt_letter('e'),
                                        scan::alt_letter('u'),
                                        scan::alt_letter('d'),
                                        scan::alt_letter('s'),
                                        scan::alt_letter('o'),
                                        scan::alt_letter('y'),
                                        scan::f(10),
                                        scan::alt_f(10),
                                        scan::ctrl_f(10),
                                        scan::alt_f(6),
                                        scan::shift_f(2),
                                        scan::alt_f(9),
                                        scan::kAlt1,
                                        scan::kAlt0,
                                        scan::f(1),
                                        scan::f(2),
                                        scan::f(3),
                                        scan::f(4),
                                        scan::alt_f(2),
                                        scan::alt_f(4),
                                        scan::alt_letter('z'),
                                        scan::alt_letter('x')};
    return extended(kExtended[pick(sizeof kExtended)]);
  }
};

class RandomKeysRun : public editor_files::InScratchDir {};

TEST_F(RandomKeysRun, DocumentCursorAndScreenStayConsistent) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Screen screen;
    RandomKeys keys(seed);
    auto ed = random_run::start_on_demo(screen, keys);
    for (int key = 0; key < 10000; ++key) {
      main_loop_pass(*ed);
      ASSERT_NO_FATAL_FAILURE(random_run::check_after_key(*ed, key));
      ASSERT_LE(ed->view.scr_row, ed->view.cur_line) << "key " << key;  // no row shows line 0 above the cursor
    }
  }
}

}  // namespace
