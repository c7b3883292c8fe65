#pragma once
#include <cstdint>
#include <optional>

namespace machine { class Machine; }

namespace platform {

// One key as the program reads it: a character, or character 0 and the
// scan code of an extended key.
struct Key {
  uint8_t character = 0;
  uint8_t scan = 0;
  bool extended() const { return character == 0; }
  friend bool operator==(const Key&, const Key&) = default;
};

// The keyboard through the BIOS (INT 16h) and the shift flags at 0040:0017.
class Keyboard {
 public:
  explicit Keyboard(machine::Machine& m) : m_(m) {}
  // The next key, or nothing when none is waiting.
  std::optional<Key> readKeyNoWait();
  // Whether a key is waiting; it stays for the next read.
  bool keyWaiting();
  // Lets the machine run until something happens (a key, or a time
  // somebody on the machine waits for).
  void idle();
  // The same, waking at the latest when the BIOS tick count reaches
  // tickCount (counted on past midnight) or when the clock's second
  // changes: what a wait on the clock needs, so that a host that sleeps
  // still comes back in time.
  void idleUntilTick(uint32_t tickCount);
  void idleUntilNextSecond();
  // Takes the keys typed so far without waiting (for long work that
  // listens for Escape).
  void poll();
  uint8_t shiftFlags() const;

  // The BIOS key buffer itself, by offsets in the BIOS data area: 16 slots
  // of two bytes (character, then scan code) from 30 to 61, the head (the
  // next key to read) and the tail (the next free slot) among 30 to 60.
  // Keys placed there are read as if typed.
  static constexpr uint16_t kBufferFirstSlot = 0x1E, kBufferLastSlot = 0x3C, kBufferEnd = 0x3E;
  uint16_t bufferHead() const;
  uint16_t bufferTail() const;
  void setBufferTail(uint16_t offset);
  void writeBufferByte(uint16_t offset, uint8_t value);

 private:
  machine::Machine& m_;
};

}  // namespace platform
