#include "common/encodings/codepage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Runs recode on the bytes 128-255 and returns its UTF-8 output.
std::string recode_high_half() {
  char path[] = "/tmp/kamXXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  std::string bytes;
  for (int b = 128; b < 256; ++b) bytes += char(b);
  if (write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) return {};
  close(fd);
  std::string cmd = std::string("recode -f KEYBCS2..UTF-8 < ") + path + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  std::string out;
  if (pipe) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe.get())) > 0) out.append(buf, n);
  }
  unlink(path);
  return out;
}

TEST(Codepage, HighHalfAgreesWithRecode) {
  if (system("command -v recode >/dev/null") != 0) GTEST_SKIP() << "recode is not installed";
  const std::string expected = recode_high_half();
  std::string ours;
  for (int b = 128; b < 256; ++b) codepage::append_utf8(ours, codepage::to_unicode(uint8_t(b)));
  ASSERT_FALSE(expected.empty());
  // Compare character by character so that a failure names the byte.
  size_t pe = 0, po = 0;
  for (int b = 128; b < 256; ++b) {
    char32_t ce, co;
    pe += codepage::decode_utf8(expected, pe, ce);
    po += codepage::decode_utf8(ours, po, co);
    EXPECT_EQ(ce, co) << "byte " << b;
  }
}

TEST(Codepage, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, char(b));
    EXPECT_EQ(codepage::utf8_to_kam(codepage::kam_to_utf8(one)), one) << "byte " << b;
  }
}

TEST(Codepage, KnownLettersAndGlyphs) {
  EXPECT_EQ(codepage::from_unicode(U'Č'), 128);
  EXPECT_EQ(codepage::from_unicode(U'á'), 160);
  EXPECT_EQ(codepage::from_unicode(U'ž'), 145);
  EXPECT_EQ(codepage::from_unicode(U'α'), 224);
  EXPECT_EQ(codepage::from_unicode(U'€'), -1);
  // On the screen 0 is a blank and the control codes are glyphs; in files
  // they stay control codes.
  EXPECT_EQ(codepage::glyph(0), U' ');
  EXPECT_EQ(codepage::glyph(24), U'↑');
  EXPECT_EQ(codepage::glyph(179), U'│');
  EXPECT_EQ(codepage::to_unicode(24), char32_t(24));
  // "§" exists twice on the screen; typed, it is the byte of the upper half.
  EXPECT_EQ(codepage::from_unicode(U'§'), 173);
}

TEST(Codepage, MalformedUtf8IsDropped) {
  EXPECT_EQ(codepage::utf8_to_kam("a\xC3(b\xFF"), "a(b");
  EXPECT_EQ(codepage::utf8_to_kam("\xC3\xA1"), "\xA0");  // á
  EXPECT_EQ(codepage::utf8_to_kam("x\xE2\x82"), "x");    // cut off at the end
}

}  // namespace
