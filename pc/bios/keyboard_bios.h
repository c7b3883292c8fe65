#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "pc/abi/bios_data_area.h"
#include "pc/abi/key_stroke.h"

namespace machine {

class Machine;
struct Registers;

// The BIOS keyboard: INT 9 turns the scan code at port 60h and the shift
// state into (character, scan code) words in the 16-slot buffer at
// 0040:001E; INT 16h reads and peeks them.
class KeyboardBios {
 public:
  explicit KeyboardBios(Machine& m);

  // Installs INT 9 and INT 16h and sets up the buffer pointers.
  void install();

  // A host strikes a key: the modifiers go down (each through INT 9), the
  // key goes down and up, the modifiers come up again.
  void press(const KeyStroke& k);
  // One scan code (make or break) through INT 9.
  void sendScan(uint8_t scanCode);

  // The word the standard AT translation gives for a key and shift state,
  // or nothing when that combination stores no key.
  static std::optional<uint16_t> translate(uint8_t scan, uint8_t shiftFlags);

  // Buffer access by the BIOS rules (head/tail wrapping at the ends).
  bool bufferEmpty() const;
  // Keys waiting, and how many the ring can hold (one slot stays free).
  size_t keysWaiting() const;
  static constexpr size_t kBufferSlots = (bda::kKeyBufferEnd - bda::kKeyBufferStart) / 2;
  bool storeKey(uint16_t word);
  std::optional<uint16_t> peekKey() const;
  std::optional<uint16_t> takeKey();

 private:
  void onInt9(Registers& r);
  void onInt16(Registers& r);
  void handleScan();

  Machine& m_;
  uint16_t pendingWord_ = 0;  // for a stroke without a key of its own
};

}  // namespace machine
