/*
 * Checks that the page comes from the first line starting with "Page:" in SyncTeX output, and is 0
 * when no line does.
 */
#include "pisar/source_page.h"

#include <gtest/gtest.h>

namespace {

TEST(SynctexOutput, TheFirstPageNamed) {
  EXPECT_EQ(page_in_synctex_output("This is SyncTeX command line utility, version 1.5\nSyncTeX result begin\n"
                                   "Output:doc.pdf\nPage:3\nx:72.0\nPage:4\nSyncTeX result end\n"),
            3);
  EXPECT_EQ(page_in_synctex_output("SyncTeX result begin\nSyncTeX result end\n"), 0);
  EXPECT_EQ(page_in_synctex_output("NoPage:3\n"), 0);
}

}  // namespace
