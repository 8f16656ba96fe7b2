#include "common/files/replacing_file.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/base/dos_error.h"
#include "tests/unit/test_files.h"

namespace {

namespace fs = std::filesystem;
using test_files::read_bytes;
using test_files::write_bytes;

class Replacing : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }
  std::string file(const std::string& name) const { return dir_.file(name); }
  test_files::TempDir dir_;
};

// How often files whose names start with `prefix` were opened in `dir`
// while `step` ran.
template <class Step>
int opens_while(const std::string& dir, const std::string& prefix, Step&& step) {
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_GE(watch, 0);
  // Closes are watched too: the kernel merges an event into an identical
  // one right before it, which would hide a second open after the first.
  EXPECT_GE(::inotify_add_watch(watch, dir.c_str(), IN_OPEN | IN_CLOSE), 0);
  step();
  int opens = 0;
  alignas(inotify_event) char buf[16384];
  for (ssize_t n; (n = ::read(watch, buf, sizeof buf)) > 0;) {
    for (char* p = buf; p < buf + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(p);
      if ((event->mask & IN_OPEN) && event->len > 0 && std::string(event->name).starts_with(prefix)) ++opens;
      p += sizeof(inotify_event) + event->len;
    }
  }
  ::close(watch);
  return opens;
}

// The new file is written through the descriptor that made it: opened once,
// never again by a name that another writer could have taken meanwhile.
TEST_F(Replacing, NewFileIsWrittenThroughTheDescriptorThatMadeIt) {
  write_bytes(file("doc.tex"), "old\r\n");
  const int opens = opens_while(dir_.path(), ".doc.tex.", [&] {
    ReplacingFile f(file("doc.tex"), "save");
    f.out().write_line("new");
    f.commit();
  });
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(read_bytes(file("doc.tex")), "new\r\n");
}

// A document is written through its link, which stays; a work file
// replaces whatever holds its name, a link or a FIFO, and writes nothing
// through it.
TEST_F(Replacing, DocumentThroughItsLinkWorkFileOverTheLink) {
  write_bytes(file("target"), "old\r\n");
  ::chmod(file("target").c_str(), 0640);
  fs::create_symlink("target", file("doc.tex"));
  fs::create_symlink("target", file("corob.tmz"));
  ASSERT_EQ(::mkfifo(file("meno.tmz").c_str(), 0600), 0);

  ReplacingFile doc(file("doc.tex"), "save");
  doc.out().write_line("document");
  doc.commit();
  EXPECT_TRUE(fs::is_symlink(file("doc.tex")));
  EXPECT_EQ(read_bytes(file("target")), "document\r\n");
  EXPECT_EQ(fs::status(file("target")).permissions(), fs::perms(0640));

  for (const char* name : {"corob.tmz", "meno.tmz"}) {
    write_work_file(file(name), "action file", [](TextWriter& out) { out.write_line("work"); });
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file(name)))) << name;
    EXPECT_EQ(read_bytes(file(name)), "work\r\n") << name;
  }
  EXPECT_EQ(read_bytes(file("target")), "document\r\n");
}

// A work file whose text cannot be written keeps the old file, and no
// partial file is left behind.
TEST_F(Replacing, FailedWorkFileLeavesTheOldOne) {
  write_bytes(file("corob.tmz"), "old\r\n");
  EXPECT_THROW(
      write_work_file(file("corob.tmz"), "action file", [](TextWriter&) { throw RuntimeError(101, "action file"); }),
      RuntimeError);
  EXPECT_EQ(read_bytes(file("corob.tmz")), "old\r\n");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

}  // namespace
