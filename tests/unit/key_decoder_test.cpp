#include "common/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using Codes = std::vector<uint8_t>;

struct Case {
  const char* bytes;
  Codes codes;
};

// What terminals send for keys, and the PC codes they stand for. Every
// sequence here is complete: nothing waits for a timeout.
const Case kKeys[] = {
    // Keys reported with their modifiers, as terminals do when asked
    // (xterm's modifyOtherKeys, the CSI u of kitty, foot, WezTerm).
    {"\x1b[27;5;13~", {10}},
    {"\x1b[13;5u", {10}},
    {"\x1b[13u", {13}},
    {"\x1b[27;2;13~", {13}},
    {"\x1b[97;5u", {1}},
    {"\x1b[97;3u", {0, 30}},
    {"\x1b[97;2u", {'A'}},
    {"\x1b[9;5u", {9}},
    {"\x1b[127;5u", {8}},
    {"\x1b[27u", {27}},
    // Pasted text, marked by the terminal's paste mode.
    {"\x1b[200~a\rb\x1b[201~", {0, 0xF0, 'a', 13, 'b', 0, 0xF1}},
    // Printable ASCII, control codes, Backspace, Enter, Ctrl+Enter, Tab.
    {"a", {'a'}},
    {"Z", {'Z'}},
    {" ~", {' ', '~'}},
    {"\x7f", {8}},
    {"\x08", {8}},
    {"\r", {13}},
    {"\n", {10}},
    {"\t", {9}},
    {"\x01\x1a", {1, 26}},
    {"\x1c", {28}},
    {"\x03\x11\x13\x1a", {3, 17, 19, 26}},
    // UTF-8 characters of the code page become their byte.
    {"á", {160}},
    {"č", {135}},
    {"ľĽ", {140, 156}},
    {"ô", {147}},
    {"ž", {145}},
    {"─", {196}},
    {"α", {224}},
    // Alt+letter, either case; Alt+digit and Alt+-.
    {"\x1b"
     "a",
     {0, 30}},
    {"\x1b"
     "A",
     {0, 30}},
    {"\x1bq", {0, 16}},
    {"\x1bw", {0, 17}},
    {"\x1b"
     "e",
     {0, 18}},
    {"\x1br", {0, 19}},
    {"\x1bt", {0, 20}},
    {"\x1by", {0, 21}},
    {"\x1bu", {0, 22}},
    {"\x1bi", {0, 23}},
    {"\x1bo", {0, 24}},
    {"\x1bp", {0, 25}},
    {"\x1bs", {0, 31}},
    {"\x1b"
     "d",
     {0, 32}},
    {"\x1b"
     "f",
     {0, 33}},
    {"\x1bg", {0, 34}},
    {"\x1bh", {0, 35}},
    {"\x1bj", {0, 36}},
    {"\x1bk", {0, 37}},
    {"\x1bl", {0, 38}},
    {"\x1bz", {0, 44}},
    {"\x1bx", {0, 45}},
    {"\x1b"
     "c",
     {0, 46}},
    {"\x1bv", {0, 47}},
    {"\x1b"
     "b",
     {0, 48}},
    {"\x1bn", {0, 49}},
    {"\x1bM", {0, 50}},
    {"\x1b"
     "1",
     {0, 120}},
    {"\x1b"
     "5",
     {0, 124}},
    {"\x1b"
     "9",
     {0, 128}},
    {"\x1b"
     "0",
     {0, 129}},
    {"\x1b-", {0, 130}},
    // F1-F4 both ways, F5-F10, with Shift, Ctrl and Alt.
    {"\x1bOP", {0, 59}},
    {"\x1bOQ", {0, 60}},
    {"\x1bOR", {0, 61}},
    {"\x1bOS", {0, 62}},
    {"\x1b[1;2P", {0, 84}},
    {"\x1b[1;5Q", {0, 95}},
    {"\x1b[1;3R", {0, 106}},
    {"\x1b[1;2S", {0, 87}},
    {"\x1b[15~", {0, 63}},
    {"\x1b[17~", {0, 64}},
    {"\x1b[18~", {0, 65}},
    {"\x1b[19~", {0, 66}},
    {"\x1b[20~", {0, 67}},
    {"\x1b[21~", {0, 68}},
    {"\x1b[18;2~", {0, 90}},
    {"\x1b[21;2~", {0, 93}},
    {"\x1b[15;5~", {0, 98}},
    {"\x1b[21;5~", {0, 103}},
    {"\x1b[17;3~", {0, 109}},
    {"\x1b[21;3~", {0, 113}},
    // The older xterm forms of F1-F4 and their modifiers after ESC O.
    {"\x1b[11~", {0, 59}},
    {"\x1b[14;5~", {0, 97}},
    {"\x1bO5P", {0, 94}},
    {"\x1bO1;2S", {0, 87}},
    // Cursor keys, both introducers; Ctrl+Left/Right; Shift changes nothing.
    {"\x1b[A", {0, 72}},
    {"\x1b[B", {0, 80}},
    {"\x1b[D", {0, 75}},
    {"\x1b[C", {0, 77}},
    {"\x1bOA", {0, 72}},
    {"\x1bOB", {0, 80}},
    {"\x1bOD", {0, 75}},
    {"\x1bOC", {0, 77}},
    {"\x1b[1;5D", {0, 115}},
    {"\x1b[1;5C", {0, 116}},
    {"\x1b[1;2A", {0, 72}},
    // Home and End in all their forms, with Ctrl.
    {"\x1b[H", {0, 71}},
    {"\x1b[1~", {0, 71}},
    {"\x1b[7~", {0, 71}},
    {"\x1bOH", {0, 71}},
    {"\x1b[F", {0, 79}},
    {"\x1b[4~", {0, 79}},
    {"\x1b[8~", {0, 79}},
    {"\x1bOF", {0, 79}},
    {"\x1b[1;5H", {0, 119}},
    {"\x1b[1;5F", {0, 117}},
    {"\x1b[1;5~", {0, 119}},
    {"\x1b[4;5~", {0, 117}},
    // PgUp, PgDn, Ins, Del.
    {"\x1b[5~", {0, 73}},
    {"\x1b[6~", {0, 81}},
    {"\x1b[5;5~", {0, 132}},
    {"\x1b[6;5~", {0, 118}},
    {"\x1b[2~", {0, 82}},
    {"\x1b[3~", {0, 83}},
    // The Linux console's F1-F5.
    {"\x1b[[A", {0, 59}},
    {"\x1b[[B", {0, 60}},
    {"\x1b[[C", {0, 61}},
    {"\x1b[[D", {0, 62}},
    {"\x1b[[E", {0, 63}},
    // Shift+Tab.
    {"\x1b[Z", {0, 15}},
    // Several keys in one read.
    {"x\x1b[A\x1b"
     "by",
     {'x', 0, 72, 0, 48, 'y'}},
    // Esc typed twice quickly; Esc and then Enter.
    {"\x1b\x1b[A", {27, 0, 72}},
    {"\x1b\r", {27, 13}},
};

// What tmux 3.3 sends from a pane.
const Case kTmux[] = {
    {"\x1bOP", {0, 59}},
    {"\x1b[15~", {0, 63}},
    {"\x1b[1;2P", {0, 84}},
    {"\x1b[21;5~", {0, 103}},
    {"\x1b[1;3P", {0, 104}},
    {"\x1b[1;5D", {0, 115}},
    {"\x1b[1;5H", {0, 119}},
    {"\x1b[5;5~", {0, 132}},
    {"\x1b[1~", {0, 71}},
    {"\x1b[4~", {0, 79}},
    {"\x7f", {8}},
    {"\x1c", {28}},
    {"\n", {10}},
    {"\x1b"
     "a",
     {0, 30}},
};

// Sequences without a PC key, which are swallowed whole: the text after
// them is all that comes through.
const char* const kUnknown[] = {
    "\x1b[99~",        // no key at all
    "\x1b[1;5A",       // Ctrl+Up
    "\x1b[1;3D",       // Alt+Left
    "\x1b[2;5~",       // Ctrl+Ins
    "\x1b[?1;2c",      // a device attributes report
    "\x1b[<0;10;20M",  // a mouse report
    "\x1b[27;5;999~",  // a modified key that has no code
    "\x1b[57399;5u",   // a keypad key reported with its modifiers
    "\x1b[1;99P",      // a modifier out of range
    "\x1b[12345~",     // an absurd number
    "\x1b[ q",         // with an intermediate byte
    "\x1b[[Z",         // console form of a key that has none
    "\x1bOX",          // application keypad =
    "\x1b,",           // Alt with a sign that has no Alt code
    "\x1bá",           // Alt with a national letter
    "\xff",            // not UTF-8
    "\xc1\x81",        // an overlong form of A
    "\xa0",            // a stray continuation byte
};

Codes feed_whole(const std::string& bytes) {
  KeyDecoder d;
  Codes out = d.feed(bytes);
  EXPECT_FALSE(d.pending()) << bytes;
  return out;
}

Codes feed_bytewise(const std::string& bytes) {
  KeyDecoder d;
  Codes out;
  for (char b : bytes) {
    const Codes part = d.feed(std::string(1, b));
    out.insert(out.end(), part.begin(), part.end());
  }
  EXPECT_FALSE(d.pending()) << bytes;
  return out;
}

void expect_decoded(const Case& c) {
  EXPECT_EQ(feed_whole(c.bytes), c.codes) << testing::PrintToString(std::string(c.bytes));
  EXPECT_EQ(feed_bytewise(c.bytes), c.codes) << "one byte at a time: " << testing::PrintToString(std::string(c.bytes));
}

TEST(KeyDecoder, TerminalKeysBecomePcCodes) {
  for (const Case& c : kKeys) expect_decoded(c);
}

TEST(KeyDecoder, WhatTmuxSends) {
  for (const Case& c : kTmux) expect_decoded(c);
}

// A character the code page lacks is a key of its own, whose character
// the program takes; one that a stand-in holds is typed as the stand-in.
TEST(KeyDecoder, CharactersTheCodePageLacksAreTold) {
  KeyDecoder d;
  EXPECT_EQ(d.feed("a\xE2\x80\x9E"
                   "b\xE2\x82\xAC"),
            (Codes{'a', 0, 0xF2, 'b', 0, 0xF2}));
  EXPECT_EQ(d.take_foreign(), U'\u201E');
  EXPECT_EQ(d.take_foreign(), U'\u20AC');
  EXPECT_EQ(d.take_foreign(), U'\0');
  StandIns stand_ins;
  ASSERT_EQ(stand_ins.add_from("\xE2\x82\xAC", {}), 0);
  d.set_stand_ins(&stand_ins);
  EXPECT_EQ(d.feed("\xE2\x82\xAC"), (Codes{uint8_t(stand_ins.byte_for(U'\u20AC'))}));
}

TEST(KeyDecoder, NulIsCtrlAt) {
  KeyDecoder d;
  EXPECT_EQ(d.feed(std::string("\0", 1)), (Codes{0, 3}));
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  for (const char* seq : kUnknown) {
    const std::string bytes = std::string("<") + seq + ">";
    EXPECT_EQ(feed_whole(bytes), (Codes{'<', '>'})) << testing::PrintToString(bytes);
    EXPECT_EQ(feed_bytewise(bytes), (Codes{'<', '>'})) << testing::PrintToString(bytes);
  }
}

TEST(KeyDecoder, OverlongSequenceIsSwallowedWholeHoweverItArrives) {
  // Over-long sequences are dropped as they come; the rest of one, up to
  // its final byte, goes too, and a byte that cannot continue it counts.
  const std::string csi = "\x1b[" + std::string(40, '1');
  const std::string ss3 = "\x1bO" + std::string(40, '1');
  const std::pair<std::string, Codes> cases[] = {
      {csi + "~x", {'x'}},       {csi + "!#~x", {'x'}},  // intermediate bytes, then the final byte
      {csi + "!1x", {'1', 'x'}},                         // a parameter after an intermediate ends it
      {csi + "\r", {13}},        {ss3 + "Px", {'x'}},   {ss3 + " x", {' ', 'x'}},
  };
  for (const auto& [bytes, codes] : cases) expect_decoded({bytes.c_str(), codes});
}

TEST(KeyDecoder, SequenceThatNeverEndsIsDroppedNotKeptWaiting) {
  KeyDecoder d;
  EXPECT_TRUE(d.feed("\x1b[" + std::string(4000, '1')).empty());
  // Only the short wait for the rest of a key: then the next key counts.
  EXPECT_TRUE(d.pending());
  EXPECT_TRUE(d.time_out().empty());
  EXPECT_FALSE(d.pending());
  EXPECT_EQ(d.feed("x"), (Codes{'x'}));
}

TEST(KeyDecoder, ControlByteInsideSequenceEndsItAndCounts) {
  KeyDecoder d;
  EXPECT_EQ(d.feed("\x1b[1\r"), (Codes{13}));
}

TEST(KeyDecoder, LoneEscIsEscOnlyAfterTheTimeout) {
  KeyDecoder d;
  EXPECT_TRUE(d.feed("\x1b").empty());
  EXPECT_TRUE(d.pending());
  EXPECT_EQ(d.time_out(), (Codes{27}));
  EXPECT_FALSE(d.pending());
  // What comes after is a new key, not the rest of an Alt key.
  EXPECT_EQ(d.feed("b"), (Codes{'b'}));
  EXPECT_TRUE(d.time_out().empty());
}

TEST(KeyDecoder, EscAndLetterWithinTheTimeoutIsAlt) {
  KeyDecoder d;
  EXPECT_TRUE(d.feed("\x1b").empty());
  EXPECT_EQ(d.feed("b"), (Codes{0, 48}));
}

TEST(KeyDecoder, UnfinishedSequencesAtTheTimeout) {
  const Case cases[] = {
      {"\x1bO", {0, 24}},                                                 // Alt+Shift+O: ESC O with nothing after it
      {"\x1b[", {}},      {"\x1b[1;", {}}, {"\x1b[[", {}}, {"\xc3", {}},  // half a UTF-8 character
      {"\x1b\xc3", {}},
  };
  for (const Case& c : cases) {
    KeyDecoder d;
    EXPECT_TRUE(d.feed(c.bytes).empty()) << testing::PrintToString(std::string(c.bytes));
    EXPECT_TRUE(d.pending());
    EXPECT_EQ(d.time_out(), c.codes) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(d.feed("z"), (Codes{'z'})) << "after " << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(KeyDecoder, AltOFollowedByAnotherKey) {
  KeyDecoder d;
  EXPECT_EQ(d.feed("\x1bO\r"), (Codes{0, 24, 13}));
}

TEST(KeyDecoder, RandomBytesGiveWholeKeysHoweverTheyArrive) {
  // Whatever a terminal sends, each 0 is followed by a scan code, no code
  // is a bare 0 without one, and the keys do not depend on how the bytes
  // were split into reads.
  std::mt19937 rng(5);
  static const char kOften[] = "\x1b[;O~0123456789ABCDPQRS";
  for (int run = 0; run < 2000; ++run) {
    std::string bytes;
    const size_t n = rng() % 40;
    for (size_t i = 0; i < n; ++i) bytes += rng() % 2 ? kOften[rng() % (sizeof kOften - 1)] : char(rng() % 256);
    KeyDecoder whole, pieces;
    Codes a = whole.feed(bytes);
    Codes b;
    for (size_t at = 0; at < bytes.size();) {
      const size_t len = 1 + rng() % 5;
      const Codes part = pieces.feed(bytes.substr(at, len));
      b.insert(b.end(), part.begin(), part.end());
      at += len;
    }
    for (KeyDecoder* d : {&whole, &pieces}) {
      const Codes rest = d->time_out();
      (d == &whole ? a : b).insert((d == &whole ? a : b).end(), rest.begin(), rest.end());
      EXPECT_FALSE(d->pending());
    }
    EXPECT_EQ(a, b) << testing::PrintToString(bytes);
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] != 0) continue;
      ASSERT_LT(i + 1, a.size()) << "a 0 without its scan code: " << testing::PrintToString(bytes);
      EXPECT_NE(a[i + 1], 0) << testing::PrintToString(bytes);
      ++i;
    }
  }
}

}  // namespace
