// Long runs of random keys with the navigation keys among them, over the
// demo document: marking, copying, moving and deleting blocks, the line
// clip, searches and replacements answered at random, brackets and jumps
// leave the document well formed, the cursor on a line of it and the text
// rows showing the lines they stand for.
#include <gtest/gtest.h>

#include "editor/core/editor.h"
#include "editor/top/main_loop.h"
#include "tests/unit/editor_files.h"
#include "tests/unit/random_run.h"

namespace {

// Every key of the navigation commands, with typing, moving and the keys
// their questions and prompts take; the keys that end the editor are
// left out so that a run goes on.
class NavigationKeys : public random_run::RandomKeySource {
 public:
  using RandomKeySource::RandomKeySource;

 private:
  uint8_t pick_key() override {
    const int kind = pick(100);
    if (kind < 30) return uint8_t("aey{}()[] \\sl"[pick(13)]);
    if (kind < 45) return uint8_t("yn\r\x1b\x08"[pick(5)]);
    if (kind < 50) return uint8_t('0' + pick(10));
    static const uint8_t kExtended[] = {scan::alt_letter('b'),
                                        scan::alt_letter('h'),
                                        scan::alt_letter('p'),
                                        scan::alt_f(8),
                                        scan::alt_letter('m'),
                                        scan::alt_f(7),
                                        scan::kAltMinus,
                                        scan::alt_letter('l'),
                                        scan::alt_letter('k'),
                                        scan::alt_letter('i'),
                                        scan::ctrl_f(8),
                                        scan::alt_letter('f'),
                                        scan::alt_letter('c'),
                                        scan::alt_letter('r'),
                                        scan::alt_letter('t'),
                                        scan::alt_letter('a'),
                                        scan::alt_letter('j'),
                                        scan::alt_letter('v'),
                                        scan::alt_letter('g'),
                                        scan::f(1),
                                        scan::f(2),
                                        scan::f(3),
                                        scan::f(4),
                                        scan::kRight,
                                        scan::kLeft,
                                        scan::kUp,
                                        scan::kDown,
                                        scan::kPgDn,
                                        scan::kPgUp,
                                        scan::kEnd,
                                        scan::kCtrlLeft,
                                        scan::kIns};
    return extended(kExtended[pick(sizeof kExtended)]);
  }
};

class NavigationRandomKeys : public editor_files::InScratchDir {};

TEST_F(NavigationRandomKeys, DocumentCursorBlockAndScreenStayConsistent) {
  for (unsigned seed : {11u, 12u, 13u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Screen screen;
    NavigationKeys keys(seed);
    auto ed = random_run::start_on_demo(screen, keys);
    ed->settings.column_count = 2;
    ed->settings.bracket_kind = 'a';
    for (int key = 0; key < 6000; ++key) {
      // A block stored now and then, as switching documents stores it.
      if (key % 500 == 0) {
        ed->block.stored_block.assign(3, Line("{ulozene}"));
        ed->block.second_file_first = ed->doc.lines_alloc - 2;
      }
      main_loop_pass(*ed);
      // Alt+A colours braces on the screen only: the rows keep their text.
      ASSERT_NO_FATAL_FAILURE(random_run::check_after_key(*ed, key));
      ASSERT_LE(screen.cursor_col(), 80) << "key " << key;
      if (ed->block.block_start != 0) {
        ASSERT_GE(ed->block.block_start, 1) << "key " << key;
        ASSERT_LE(ed->block.block_start, ed->block.block_end) << "key " << key;
      }
    }
  }
}

}  // namespace
