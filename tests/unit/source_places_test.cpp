// Places sent to a session: the command line's FILE:LINE and the socket of
// the user's own.
#include "common/hand_over/source_places.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/unit/runtime_dir.h"
#include "tests/unit/test_files.h"

namespace {

// The number after the last colon must be digits to the end and at least 1, and the name before it
// must not be empty. A relative name is joined to the current directory and normalised, so
// "kapitoly/./uvod.tex" loses its "./".
TEST(SourcePlace, FileAndLineOfTheCommandLine) {
  const std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(parse_source_place("/d/praca.tex:12"), (SourcePlace{"/d/praca.tex", 12}));
  EXPECT_EQ(parse_source_place("kapitoly/./uvod.tex:3"), (SourcePlace{cwd + "/kapitoly/uvod.tex", 3}));
  EXPECT_EQ(parse_source_place("c:/x.tex:7"), (SourcePlace{cwd + "/c:/x.tex", 7})) << "the last colon counts";
  for (const char* bad : {"praca.tex", "praca.tex:", "praca.tex:0", "praca.tex:x", ":5", "praca.tex:5a"})
    EXPECT_EQ(parse_source_place(bad), std::nullopt) << bad;
}

// One process plays both sides: the directory chooses the socket, so sending fails where no
// session has opened one.
TEST_F(InRuntimeDir, APlaceReachesTheSessionOfItsDirectoryAlone) {
  const int fd = open_places_socket("/d/praca");
  ASSERT_GE(fd, 0);
  struct stat st;
  ASSERT_EQ(::stat(places_socket("/d/praca").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the socket is the user's alone";
  ASSERT_EQ(::stat((tmp_.path() + "/pisar").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "and so is its directory";

  // Receiving does not wait; an empty socket gives nullopt at once.
  EXPECT_EQ(receive_source_place(fd), std::nullopt) << "nothing came yet";
  EXPECT_TRUE(send_source_place("/d/praca", {"/d/praca/kapitoly/uvod.tex", 42}));
  EXPECT_FALSE(send_source_place("/d/ina", {"/d/ina/x.tex", 1})) << "no session there";
  EXPECT_EQ(receive_source_place(fd), (SourcePlace{"/d/praca/kapitoly/uvod.tex", 42}));
  // The receive before this one took the place out.
  EXPECT_EQ(receive_source_place(fd), std::nullopt);

  // What is no place is passed over.
  const int other = open_places_socket("/d/ina");
  ASSERT_GE(other, 0);
  // Sending reports delivery only. The receiver is what rejects a name that is not absolute.
  EXPECT_TRUE(send_source_place("/d/ina", {"relative.tex", 1}));
  EXPECT_EQ(receive_source_place(other), std::nullopt);
  ::close(other);

  ::close(fd);
}

}  // namespace
