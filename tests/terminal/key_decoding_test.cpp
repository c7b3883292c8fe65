// The byte sequences real terminals send, through the decoder and the
// simulated PC's INT 9, to the (character, scan code) words the BIOS stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/terminal/key_decoder.h"
#include "pc/abi/bios_data_area.h"
#include "pc/hardware/clock.h"
#include "pc/pc.h"

namespace {

using host::terminal::KeyDecoder;
using host::terminal::TerminalInput;
namespace bda = machine::bda;

class KeyDecodingTest : public ::testing::Test {
 protected:
  // Everything the bytes decode to (after the Escape time-out), as stored
  // by the BIOS.
  std::vector<uint16_t> wordsFor(const std::string& bytes) {
    KeyDecoder decoder;
    std::vector<TerminalInput> in = decoder.feed(bytes, 0);
    for (const TerminalInput& late : decoder.expire(1000)) in.push_back(late);
    std::vector<uint16_t> words;
    for (const TerminalInput& i : in) {
      // Text and reports are bytes for whoever can use them, never a PC key.
      EXPECT_NE(i.kind, TerminalInput::Kind::KeyboardFlagsReply);
      if (i.kind == TerminalInput::Kind::Key) pc.keyboard.press(i.key);
    }
    while (auto w = pc.keyboard.takeKey()) words.push_back(*w);
    EXPECT_EQ(pc.machine.memory().read8(bda::kSegment, bda::kShiftFlags) & 0x0F, 0)
        << "every modifier is released again";
    return words;
  }

  machine::FakeClock clock{machine::DateTime{2024, 3, 5, 10, 0, 0}};
  machine::Pc pc{clock};
};

struct Case {
  const char* name;
  std::string bytes;
  std::vector<uint16_t> words;
};

std::string csi(const std::string& s) { return "\x1b[" + s; }
std::string ss3(const std::string& s) { return "\x1bO" + s; }

std::vector<Case> fixedCases() {
  return {
      // typed text
      {"letter", "a", {0x1E61}},
      {"shifted letter", "A", {0x1E41}},
      {"digit and symbol", "1!", {0x0231, 0x0221}},
      {"blank", " ", {0x3920}},
      {"Enter", "\r", {0x1C0D}},
      {"Tab", "\t", {0x0F09}},
      {"Backspace DEL", "\x7f", {0x0E08}},
      {"Backspace BS", "\x08", {0x0E08}},
      {"Ctrl-A", "\x01", {0x1E01}},
      {"Ctrl-Z", "\x1a", {0x2C1A}},
      {"code page 437 letter (e acute)", "\xc3\xa9", {0x0082}},
      {"smiling face", "\xe2\x98\xba", {0x0001}},
      {"box corner", "\xe2\x94\x8c", {0x00DA}},
      // stored as a key no key has, for the program to refuse with its click
      {"character the PC lacks", "\xe2\x82\xac", {machine::keyword::kRefusedCharacter}},
      // Alt as an Escape prefix (xterm with metaSendsEscape, tmux M-x)
      {"Alt-X", "\x1bx", {0x2D00}},
      {"Alt-Q", "\x1bq", {0x1000}},
      {"Alt-Shift-X", "\x1bX", {0x2D00}},
      {"Ctrl-Alt-E as ESC ^E", "\x1b\x05", {0x1200}},
      // ESC P starts a version reply only with "> |" after it
      {"Alt-Shift-P then a letter", "\x1bPx", {0x1900, 0x2D78}},
      {"Alt-Shift-P then > and a letter", "\x1bP>a", {0x1900, 0x343E, 0x1E61}},
      {"Ctrl-Alt-E (kitty)", csi("101;7u"), {0x1200}},
      // cursor and editing keys, xterm and tmux
      {"Up", csi("A"), {0x4800}},
      {"Down SS3", ss3("B"), {0x5000}},
      {"Right", csi("C"), {0x4D00}},
      {"Left SS3", ss3("D"), {0x4B00}},
      {"Home", csi("H"), {0x4700}},
      {"End", csi("F"), {0x4F00}},
      {"Home (tmux)", csi("1~"), {0x4700}},
      {"End (tmux)", csi("4~"), {0x4F00}},
      {"PgUp", csi("5~"), {0x4900}},
      {"PgDn", csi("6~"), {0x5100}},
      {"Ins", csi("2~"), {0x5200}},
      {"Del", csi("3~"), {0x5300}},
      {"Shift-Tab", csi("Z"), {0x0F00}},
      {"Ctrl-Left", csi("1;5D"), {0x7300}},
      {"Ctrl-Right", csi("1;5C"), {0x7400}},
      {"Ctrl-Home", csi("1;5H"), {0x7700}},
      {"Ctrl-End", csi("1;5F"), {0x7500}},
      {"Ctrl-PgUp", csi("5;5~"), {0x8400}},
      {"Ctrl-PgDn", csi("6;5~"), {0x7600}},
      // rxvt
      {"Ctrl-Left rxvt", ss3("d"), {0x7300}},
      {"Ctrl-Home rxvt", csi("7^"), {0x7700}},
      {"Ctrl-End rxvt", csi("8^"), {0x7500}},
      {"Ctrl-PgUp rxvt", csi("5^"), {0x8400}},
      {"Shift-F1 rxvt", csi("11$"), {0x5400}},
      {"Shift-F3 rxvt F13", csi("25~"), {0x5600}},
      {"Shift-F10 rxvt F20", csi("34~"), {0x5D00}},
      {"Alt-Up rxvt", "\x1b\x1b[A", {}},
      {"Linux console F1", csi("[A"), {0x3B00}},
      {"Linux console F5", csi("[E"), {0x3F00}},
      {"F1 VT", csi("11~"), {0x3B00}},
      {"F3 kitty", csi("13~"), {0x3D00}},
      // kitty CSI u
      {"Escape kitty", csi("27u"), {0x011B}},
      {"Alt-a kitty", csi("97;3u"), {0x1E00}},
      {"Ctrl-a kitty", csi("97;5u"), {0x1E01}},
      {"Alt-X with Caps Lock bit", csi("120;67u"), {0x2D00}},
      {"Ctrl-Left with Num Lock bit", csi("1;133D"), {0x7300}},
      {"Ctrl-Enter kitty", csi("13;5u"), {0x1C0A}},
      {"key release ignored", csi("97;3:3u"), {}},
      {"key repeat typed", csi("97;1:2u"), {0x1E61}},
      {"F13 kitty is Shift-F1", csi("57376u"), {0x5400}},
      {"F25 kitty is Ctrl-F1", csi("57388u"), {0x5E00}},
      {"keypad Insert kitty", csi("57425u"), {0x5200}},
      {"keypad Enter kitty", csi("57414u"), {0x1C0D}},
      {"Shift-lock key ignored", csi("57441u"), {}},
      {"euro sign kitty refused", csi("8364u"), {machine::keyword::kRefusedCharacter}},
      {"modifyOtherKeys Ctrl-Tab", csi("27;5;9~"), {}},
      {"modifyOtherKeys Alt-x", csi("27;3;120~"), {0x2D00}},
      // unknown or malformed: dropped whole, never typed
      {"unknown tilde key", csi("99~") + "x", {0x2D78}},
      {"unknown final", csi("1;5Y") + "y", {0x1579}},
      {"secondary device attributes", csi(">0;276;0c"), {}},
      {"bracketed paste marker", csi("200~"), {}},
      {"mouse report", csi("<0;10;5M"), {}},
      {"unfinished then a new sequence", csi("1;5") + csi("A"), {0x4800}},
      {"sequence with intermediate", csi("1 q"), {}},
      {"overlong sequence", csi(std::string(80, '1') + "~"), {}},
      {"stray UTF-8 continuation",
       "\x80"
       "b",
       {0x3062}},
  };
}

TEST_F(KeyDecodingTest, SequencesStoreTheBiosWords) {
  for (const Case& c : fixedCases()) EXPECT_EQ(wordsFor(c.bytes), c.words) << c.name;
}

TEST_F(KeyDecodingTest, AltDigitsGiveScanCodes120To129) {
  const std::string digits = "1234567890";
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(wordsFor(std::string("\x1b") + digits[i]), std::vector<uint16_t>{uint16_t((120 + i) << 8)})
        << "Alt-" << digits[i];
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(wordsFor(csi(std::to_string(int(digits[i])) + ";3u")),
              std::vector<uint16_t>{uint16_t((120 + i) << 8)})
        << "kitty Alt-" << digits[i];
}

TEST_F(KeyDecodingTest, AltLettersGiveTheirScanCodes) {
  const std::string letters = "qwertyuiopasdfghjklzxcvbnm";
  const uint8_t scans[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1E, 0x1F, 0x20,
                           0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32};
  for (size_t i = 0; i < letters.size(); ++i)
    EXPECT_EQ(wordsFor(std::string("\x1b") + letters[i]), std::vector<uint16_t>{uint16_t(scans[i] << 8)})
        << "Alt-" << letters[i];
}

// F1-F10 in the four groups, as xterm (and tmux) send them: F1-F4 as SS3
// P-S or CSI 1;m P-S, F5-F10 as CSI 15~ 17~ 18~ 19~ 20~ 21~ (;m).
TEST_F(KeyDecodingTest, FunctionKeysInFourGroups) {
  const char* tilde[] = {"15", "17", "18", "19", "20", "21"};
  struct Group {
    const char* name;
    int modifier;  // xterm parameter, 1 = none
    int firstScan;
  };
  const Group groups[] = {{"plain", 1, 59}, {"Shift", 2, 84}, {"Ctrl", 5, 94}, {"Alt", 3, 104}};
  for (const Group& g : groups) {
    for (int f = 1; f <= 10; ++f) {
      std::string bytes;
      if (f <= 4)
        bytes = g.modifier == 1 ? ss3(std::string(1, char('P' + f - 1)))
                                : csi("1;" + std::to_string(g.modifier) + char('P' + f - 1));
      else
        bytes =
            csi(std::string(tilde[f - 5]) + (g.modifier == 1 ? "" : ";" + std::to_string(g.modifier)) + "~");
      EXPECT_EQ(wordsFor(bytes), std::vector<uint16_t>{uint16_t((g.firstScan + f - 1) << 8)})
          << g.name << " F" << f;
    }
  }
}

// A hook on INT 9 (the resident kernel's) sees Ctrl and Alt down when the E
// arrives.
TEST_F(KeyDecodingTest, CtrlAltEArrivesWithBothShiftKeysHeld) {
  machine::FarPtr previous = pc.machine.vector(0x09);
  uint8_t flagsAtE = 0;
  pc.machine.setVector(0x09, pc.machine.registerHandler("hook", [&](machine::Registers& r) {
    if (pc.machine.ports().in(machine::Ports::kKeyboardData) == machine::scan::kE)
      flagsAtE = pc.machine.memory().read8(bda::kSegment, bda::kShiftFlags);
    pc.machine.callFar(previous, r);
  }));
  EXPECT_EQ(wordsFor("\x1b\x05"), std::vector<uint16_t>{0x1200});
  EXPECT_EQ(flagsAtE & (bda::kCtrl | bda::kAlt), bda::kCtrl | bda::kAlt);
}

TEST(KeyDecoderTiming, LoneEscapeAfterTheTimeOut) {
  KeyDecoder d(50);
  EXPECT_TRUE(d.feed("\x1b", 1000).empty());
  EXPECT_EQ(d.deadline(), 1050);
  EXPECT_TRUE(d.expire(1049).empty());
  auto out = d.expire(1050);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].key, (machine::KeyStroke{machine::scan::kEscape, 0, 0}));
  EXPECT_FALSE(d.pending());
  EXPECT_FALSE(d.deadline());
}

TEST(KeyDecoderTiming, PartialSequencesWaitForTheRest) {
  KeyDecoder d(50);
  EXPECT_TRUE(d.feed("\x1b", 0).empty());
  EXPECT_TRUE(d.feed("[1;", 10).empty());
  EXPECT_EQ(d.deadline(), 60) << "the time-out counts from the last byte";
  auto out = d.feed("5D", 20);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].key, (machine::KeyStroke{machine::scan::kLeft, machine::mod::kCtrl, 0}));
  // A UTF-8 character split across reads.
  EXPECT_TRUE(d.feed("\xe2\x98", 30).empty());
  out = d.feed("\xba", 31);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].key.character, 1);
}

TEST(KeyDecoderTiming, WhatAWaitingPrefixBecomes) {
  using machine::KeyStroke;
  namespace scan = machine::scan;
  namespace mod = machine::mod;
  struct Waiting {
    std::string bytes;
    std::vector<KeyStroke> keys;
  } cases[] = {
      {"\x1b\x1b", {{scan::kEscape, 0, 0}, {scan::kEscape, 0, 0}}},
      {"\x1b[", {{0x1A, mod::kAlt, 0}}},
      {"\x1bO", {{0x18, mod::kShift | mod::kAlt, 0}}},
      {"\x1bP", {{0x19, mod::kShift | mod::kAlt, 0}}},
      {"\x1bP>", {{0x19, mod::kShift | mod::kAlt, 0}, {0x34, mod::kShift, 0}}},
      {"\x1bP>|kitty(0.3", {}},  // an unfinished version reply: dropped, not typed
      {"\x1b[1;5", {}},  // unfinished: dropped, not typed
      {"\xe2\x98", {}},
  };
  for (const Waiting& c : cases) {
    KeyDecoder d(50);
    EXPECT_TRUE(d.feed(c.bytes, 0).empty());
    std::vector<KeyStroke> keys;
    for (auto& in : d.expire(100))
      if (in.kind == TerminalInput::Kind::Key) keys.push_back(in.key);
    EXPECT_EQ(keys, c.keys);
    EXPECT_FALSE(d.pending());
    auto after = d.feed("a", 200);
    ASSERT_EQ(after.size(), 1u) << "decoding goes on afterwards";
  }
}

TEST(KeyDecoderTiming, EscapeThenALetterWithinTheTimeOutIsAlt) {
  KeyDecoder d(50);
  EXPECT_TRUE(d.feed("\x1b", 0).empty());
  auto out = d.feed("x", 30);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].key, (machine::KeyStroke{machine::scan::kX, machine::mod::kAlt, 0}));
}

TEST(KeyDecoderReplies, KeyboardFlagsAndDeviceAttributes) {
  KeyDecoder d;
  auto out = d.feed(
      "\x1b[?1u\x1b[?62;22c"
      "a",
      0);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].kind, TerminalInput::Kind::KeyboardFlagsReply);
  EXPECT_EQ(out[0].flags, 1);
  EXPECT_EQ(out[1].kind, TerminalInput::Kind::DeviceAttributesReply);
  EXPECT_EQ(out[2].kind, TerminalInput::Kind::Key);
}

// What the shell host passes on: every input with the bytes it came as,
// told apart as keys (xterm's own forms or others), characters the PC has
// no key for, and reports that are no keys at all.
TEST(KeyDecoderBytes, EveryInputKeepsItsBytesAndKind) {
  using Kind = TerminalInput::Kind;
  using machine::KeyStroke;
  namespace scan = machine::scan;
  namespace mod = machine::mod;
  const KeyStroke ctrlAltE{scan::kE, mod::kCtrl | mod::kAlt, 0};
  struct InputCase {
    const char* name;
    std::string bytes;
    Kind kind;
    bool foreign;
    KeyStroke key;
  };
  const InputCase cases[] = {
      // the hot key in each form terminals send it
      {"ESC ^E", "\x1b\x05", Kind::Key, false, ctrlAltE},
      {"8-bit as UTF-8", "\xc2\x85", Kind::Key, true, ctrlAltE},
      {"8-bit byte", "\x85", Kind::Key, true, ctrlAltE},
      {"modifyOtherKeys", csi("27;7;101~"), Kind::Key, true, ctrlAltE},
      {"CSI u", csi("101;7u"), Kind::Key, true, ctrlAltE},
      // xterm's forms, passed on as they are
      {"Shift-Up", csi("1;2A"), Kind::Key, false, {scan::kUp, mod::kShift, 0}},
      {"Ctrl-Del", csi("3;5~"), Kind::Key, false, {scan::kDelete, mod::kCtrl, 0}},
      {"Alt-.", "\x1b.", Kind::Key, false, {0x34, mod::kAlt, 0}},
      {"Alt-Shift-A", "\x1b" "A", Kind::Key, false, {scan::kA, mod::kShift | mod::kAlt, 0}},
      {"F5", csi("15~"), Kind::Key, false, {0x3F, 0, 0}},
      // other terminals' forms, to be put in xterm's
      {"Home VT220", csi("1~"), Kind::Key, true, {scan::kHome, 0, 0}},
      {"End VT220", csi("4~"), Kind::Key, true, {scan::kEnd, 0, 0}},
      {"Shift-Up rxvt", csi("a"), Kind::Key, true, {scan::kUp, mod::kShift, 0}},
      {"Alt-Up rxvt", "\x1b\x1b[A", Kind::Key, true, {scan::kUp, mod::kAlt, 0}},
      {"F1 Linux", csi("[A"), Kind::Key, true, {scan::kF1, 0, 0}},
      // no key of the PC's: a refused character, a sequence nobody knows
      {"euro sign", "\xe2\x82\xac", Kind::Key, false, machine::KeyStroke::refused()},
      {"unknown sequence", csi("1;5Y"), Kind::Text, false, {}},
      // not keys
      {"paste start", csi("200~"), Kind::Report, false, {}},
      {"paste end", csi("201~"), Kind::Report, false, {}},
      {"SGR mouse", csi("<0;10;5M"), Kind::Report, false, {}},
      {"SGR mouse release", csi("<0;10;5m"), Kind::Report, false, {}},
      {"X10 mouse", csi("M") + " !!", Kind::Report, false, {}},
      {"X10 mouse far right", csi("M") + " \xff!", Kind::Report, false, {}},
      {"urxvt mouse", csi("32;10;5M"), Kind::Report, false, {}},
      {"focus in", csi("I"), Kind::Report, false, {}},
      {"focus out", csi("O"), Kind::Report, false, {}},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder d;
    std::vector<TerminalInput> in = d.feed(c.bytes + "z", 0);
    ASSERT_EQ(in.size(), 2u);
    EXPECT_EQ(in[0].kind, c.kind);
    EXPECT_EQ(in[0].bytes, c.bytes);
    EXPECT_EQ(in[0].foreign, c.foreign);
    if (c.kind == Kind::Key) {
      EXPECT_EQ(in[0].key, c.key);
    }
    EXPECT_EQ(in[1].bytes, "z") << "what follows is read on its own";
  }
}

TEST(KeyDecoderBytes, AnUnfinishedSequenceIsGivenAsItsBytes) {
  KeyDecoder d(50);
  EXPECT_TRUE(d.feed("\x1b[1;5", 0).empty());
  std::vector<TerminalInput> out = d.expire(100);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, TerminalInput::Kind::Text);
  EXPECT_EQ(out[0].bytes, "\x1b[1;5");
}

// The answer to XTVERSION (DCS > | text ST) is the terminal's name and
// version, never keys, however it is split into reads.
TEST(KeyDecoderReplies, VersionReplyGivesTheTerminalsName) {
  const std::string reply = "\x1bP>|kitty(0.35.2)\x1b\\";
  for (size_t piece : {reply.size() + 1, size_t(1), size_t(3)}) {
    KeyDecoder d;
    std::vector<TerminalInput> out;
    const std::string bytes = reply + "a";
    for (size_t at = 0; at < bytes.size(); at += piece)
      for (TerminalInput& in : d.feed(bytes.substr(at, piece), int64_t(at))) out.push_back(in);
    ASSERT_EQ(out.size(), 2u) << "in pieces of " << piece;
    EXPECT_EQ(out[0].kind, TerminalInput::Kind::VersionReply);
    EXPECT_EQ(out[0].text, "kitty(0.35.2)");
    EXPECT_EQ(out[1].key, (machine::KeyStroke{machine::scan::kA, 0, 0}));
  }
}

TEST(KeyDecoderReplies, ABrokenVersionReplyIsDroppedAndWhatFollowsDecoded) {
  struct BrokenReply {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"control character inside", "\x1bP>|kit\x07ty\x1b\\"},
      {"escape that is no terminator", "\x1bP>|kitty\x1b[A"},
      {"longer than any name", "\x1bP>|" + std::string(200, 'k') + "\x1b\\"},
  };
  for (const BrokenReply& c : cases) {
    KeyDecoder d;
    std::vector<TerminalInput> out = d.feed(c.bytes + "a", 0);
    for (TerminalInput& late : d.expire(1000)) out.push_back(late);
    for (const TerminalInput& in : out) EXPECT_NE(in.kind, TerminalInput::Kind::VersionReply) << c.name;
    ASSERT_FALSE(out.empty()) << c.name;
    EXPECT_EQ(out.back().key, (machine::KeyStroke{machine::scan::kA, 0, 0})) << c.name;
  }
}

}  // namespace
