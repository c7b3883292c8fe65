#pragma once
#include <cstdint>

namespace machine { class Memory; }

namespace kernel {

struct KernelState;

// The default hot key: E with Ctrl and Alt held.
constexpr uint16_t kDefaultHotKeyScan = 18;
constexpr uint16_t kDefaultHotKeyShift = 12;

// The shift state as the hot key is compared with it: low byte 0040:0017
// AND 0Fh (the Shift, Ctrl and Alt keys), high byte 0040:0018 AND FCh (the
// lock keys, SysReq and Pause held down; left Ctrl and left Alt ignored).
uint16_t hotKeyShiftWord(const machine::Memory& mem);

// Whether the keyboard interrupt that has just stored a key completes the
// hot key: the shift word equals hotKeyShift and, unless the shift state
// alone is the hot key, the key stored last carries hotKeyScan.
bool hotKeyStruck(const machine::Memory& mem, const KernelState& s);

// Takes the hot key out of the machine: the tail goes back to where it was
// before the interrupt and no Shift, Ctrl or Alt shows as held.
void removeHotKey(machine::Memory& mem, uint16_t tailBefore);

}  // namespace kernel
