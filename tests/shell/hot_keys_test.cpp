#include <gtest/gtest.h>

#include "host/shell/hot_keys.h"

namespace {

using shell::HotKey;

TEST(HotKeys, WhatATerminalCanSendAndWhatItCannot) {
  struct Case {
    HotKey key;
    bool sendable;
  };
  const Case cases[] = {
      {{12, 18}, true},    // Ctrl-Alt-E, the default
      {{8, 18}, true},     // Alt-E
      {{4, 0x2E}, true},   // Ctrl-C
      {{10, 0x12}, true},  // Alt-Shift-E
      {{4, 0x3B}, true},   // Ctrl-F1
      {{14, 0x44}, true},  // Ctrl-Alt-Shift-F10
      {{3, 0}, false},     // both Shift keys: no key at all
      {{12, 0}, false},    // Ctrl-Alt alone
      {{1, 18}, false},    // right Shift is not told from left
      {{13, 18}, false},
      {{6, 18}, false},    // Ctrl-Shift-E arrives as Ctrl-E
      {{4, 0x17}, false},  // Ctrl-I arrives as Tab
      {{4, 0x32}, false},  // Ctrl-M arrives as Enter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key.shiftMask) + "," + std::to_string(c.key.scan));
    EXPECT_EQ(shell::terminalCanSend(c.key), c.sendable);
    EXPECT_EQ(shell::hotKeyWarning(c.key).has_value(), !c.sendable);
  }
}

TEST(HotKeys, TheWarningNamesTheKeyAndTheWayAround) {
  auto w = shell::hotKeyWarning({3, 0});
  ASSERT_TRUE(w);
  EXPECT_NE(w->find("/H=3,0"), std::string::npos);
  EXPECT_NE(w->find("--popup"), std::string::npos);
}

}  // namespace
