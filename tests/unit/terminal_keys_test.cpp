#include "common/terminal/terminal_keys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "common/hand_over/source_places.h"
#include "tests/unit/runtime_dir.h"

namespace {

// The editor's key source gives a place sent to the session as a key
// between the typed ones.
TEST_F(InRuntimeDir, APlaceComesAsAKeyBetweenTheTypedOnes) {
  const int fd = open_places_socket("/d/praca");
  ASSERT_GE(fd, 0);
  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  TerminalKeys keys(input[0], -1, [] {});
  keys.listen_for_places(fd);
  EXPECT_TRUE(send_source_place("/d/praca", {"/d/praca/praca.tex", 7}));
  EXPECT_EQ(keys.read_code(), 0);
  EXPECT_EQ(keys.read_code(), scan::kPlace);
  EXPECT_EQ(keys.take_place(), (SourcePlace{"/d/praca/praca.tex", 7}));
  EXPECT_EQ(keys.take_place(), std::nullopt);
  ASSERT_EQ(::write(input[1], "a", 1), 1);
  EXPECT_EQ(keys.read_code(), 'a');
  ::close(input[0]);
  ::close(input[1]);
  ::close(fd);
}

}  // namespace
