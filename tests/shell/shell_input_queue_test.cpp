/*
 * Feeds a queue with terminal keys and with bytes that have no BIOS word, then checks that both
 * come out in arrival order and that a key is matched by slot and word together.
 */
#include <gtest/gtest.h>

#include "host/shell/shell_input_queue.h"

namespace {

using shell::ShellInputQueue;

TEST(ShellInputQueue, WhatGoesAroundTheBufferKeepsItsPlaceAmongTheKeys) {
  ShellInputQueue q;
  q.around("\x1b[200~", true);
  q.stored(0x1E, 0x1E61, "a");
  q.around("\x1b.", false);  // Alt-. : no BIOS word
  q.stored(0x20, 0x3062, "b");
  q.around("\x1b[201~", true);

  // Asking takes nothing: the read of the same key below still gets its bytes.
  EXPECT_TRUE(q.fromTerminal(0x1E, 0x1E61));
  EXPECT_FALSE(q.fromTerminal(0x20, 0x3062)) << "only the next key is";
  EXPECT_EQ(q.read(0x1E, 0x1E61), "\x1b[200~" "a");
  EXPECT_EQ(q.read(0x20, 0x3062), "\x1b." "b");
  EXPECT_EQ(q.aroundNow(), "\x1b[201~");
  EXPECT_TRUE(q.empty());
}

TEST(ShellInputQueue, AWordTheProgramTypedIsNotTheTerminals) {
  ShellInputQueue q;
  q.stored(0x24, 0x1E61, "a");
  // Alt-5 typed "d" ahead of it, at another slot.
  EXPECT_FALSE(q.read(0x22, 0x2064));
  EXPECT_FALSE(q.read(0x24, 0x2064)) << "the same slot with another word is not it either";
  EXPECT_EQ(q.read(0x24, 0x1E61), "a");
}

TEST(ShellInputQueue, AtAPopUpOnlyTheReportsStillGoToTheShell) {
  ShellInputQueue q;
  q.stored(0x1E, 0x1E61, "a");
  q.around("\x1b[I", true);
  q.around("\xe2\x82\xac", false);
  // The stored key and the euro sign, queued with false, are both dropped.
  EXPECT_EQ(q.takeReports(), "\x1b[I");
  EXPECT_TRUE(q.empty());
}

}  // namespace
