#include <gtest/gtest.h>

#include "dos_bench.h"
#include "platform/keyboard.h"
#include "pc/abi/bios_data_area.h"

namespace {

namespace bda = machine::bda;

// Keys written into the BIOS buffer by the platform are the ones the BIOS
// hands out; nothing outside the buffer's slots is ever written.
TEST(PlatformKeyboard, KeysWrittenIntoTheBufferAreReadAsTyped) {
  dos_tests::DosBench b;
  platform::Keyboard k(b.pc.machine);
  machine::Memory& m = b.pc.machine.memory();
  m.write16(bda::kSegment, bda::kKeyBufferHead, 0x3C);
  m.write16(bda::kSegment, bda::kKeyBufferTail, 0x3C);
  k.writeBufferByte(0x3C, 'a');
  k.writeBufferByte(0x3D, 0x1E);
  k.writeBufferByte(0x1E, 0);
  k.writeBufferByte(0x1F, 0x3B);
  k.setBufferTail(0x20);
  EXPECT_EQ(k.bufferHead(), 0x3C);
  EXPECT_EQ(k.bufferTail(), 0x20);
  EXPECT_EQ(k.readKeyNoWait(), (platform::Key{'a', 0x1E}));
  EXPECT_EQ(k.readKeyNoWait(), (platform::Key{0, 0x3B}));
  EXPECT_FALSE(k.readKeyNoWait());

  const uint8_t headLow = m.read8(bda::kSegment, bda::kKeyBufferHead);
  const uint8_t after = m.read8(bda::kSegment, bda::kKeyBufferEnd);
  k.writeBufferByte(bda::kKeyBufferHead, 0x77);
  k.writeBufferByte(bda::kKeyBufferEnd, 0x77);
  EXPECT_EQ(m.read8(bda::kSegment, bda::kKeyBufferHead), headLow);
  EXPECT_EQ(m.read8(bda::kSegment, bda::kKeyBufferEnd), after);
}

}  // namespace
