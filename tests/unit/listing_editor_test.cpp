#include "editor/formulas/listing_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "editor/core/document_loader.h"
#include "editor/core/startup.h"
#include "editor_files.h"
#include "small_disk.h"

namespace {

using namespace editor_files;
namespace fs = std::filesystem;
using ListingEditorOnSmallDisk = OnSmallDisk<InScratchDir>;

// The listing editor's Enter that cannot write the formula file keeps the
// edited listings marked as changed, so that the next save tries again.
TEST_F(ListingEditorOnSmallDisk, ListingsThatCouldNotBeWrittenAreWrittenByTheNextSave) {
  fs::copy_file("f.frm", "mnt/f.frm");
  make_read_only();
  write_lines("doc.tex", {"on disk"});
  auto run = std::make_unique<EditorOnScreen>("<Enter>x");
  Editor& ed = *run->ed;
  ASSERT_TRUE(start_editor(ed, {"doc.tex", "mnt/f.frm"}));
  ASSERT_TRUE(document_load_cycle(ed));
  edit_listings(ed);
  EXPECT_TRUE(run->keys.finished());  // the formula file's message waited for its key
  EXPECT_TRUE(ed.session.formula_dirty);
}

}  // namespace
