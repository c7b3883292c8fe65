/*
 * Carries keys from scan codes to the words a program reads. press() turns a host's stroke into
 * make and break codes; sendScan() latches each one and raises IRQ 1, whose handler updates the
 * shift flags, translates the key and puts the word in a ring buffer, from which INT 16h hands it
 * out. Flags, buffer and its pointers live in the simulated BIOS data area rather than in the
 * object, so a program that changes them there changes what these methods see. install() has to
 * run first, since it sets up the pointers and both vectors.
 */
#include "pc/bios/keyboard_bios.h"

#include "pc/abi/bios_data_area.h"
#include "pc/hardware/machine.h"

namespace machine {

namespace {

constexpr uint16_t N = 0xFFFF;  // this combination stores nothing

// One key's words for the four shift states; translate() picks a single column, so the states
// never combine.
struct KeyRow {
  uint16_t normal, shift, ctrl, alt;
};

// The standard AT translation (INT 16h function 00h words), by scan code.
constexpr KeyRow kTable[0x59] = {
    {N, N, N, N},                              // 00
    {0x011B, 0x011B, 0x011B, N},               // 01 Esc
    {0x0231, 0x0221, N, 0x7800},               // 02 1 !
    {0x0332, 0x0340, 0x0300, 0x7900},          // 03 2 @
    {0x0433, 0x0423, N, 0x7A00},               // 04 3 #
    {0x0534, 0x0524, N, 0x7B00},               // 05 4 $
    {0x0635, 0x0625, N, 0x7C00},               // 06 5 %
    {0x0736, 0x075E, 0x071E, 0x7D00},          // 07 6 ^
    {0x0837, 0x0826, N, 0x7E00},               // 08 7 &
    {0x0938, 0x092A, N, 0x7F00},               // 09 8 *
    {0x0A39, 0x0A28, N, 0x8000},               // 0A 9 (
    {0x0B30, 0x0B29, N, 0x8100},               // 0B 0 )
    {0x0C2D, 0x0C5F, 0x0C1F, 0x8200},          // 0C - _
    {0x0D3D, 0x0D2B, N, 0x8300},               // 0D = +
    {0x0E08, 0x0E08, 0x0E7F, N},               // 0E Backspace
    {0x0F09, 0x0F00, N, N},                    // 0F Tab
    {0x1071, 0x1051, 0x1011, 0x1000},          // 10 q
    {0x1177, 0x1157, 0x1117, 0x1100},          // 11 w
    {0x1265, 0x1245, 0x1205, 0x1200},          // 12 e
    {0x1372, 0x1352, 0x1312, 0x1300},          // 13 r
    {0x1474, 0x1454, 0x1414, 0x1400},          // 14 t
    {0x1579, 0x1559, 0x1519, 0x1500},          // 15 y
    {0x1675, 0x1655, 0x1615, 0x1600},          // 16 u
    {0x1769, 0x1749, 0x1709, 0x1700},          // 17 i
    {0x186F, 0x184F, 0x180F, 0x1800},          // 18 o
    {0x1970, 0x1950, 0x1910, 0x1900},          // 19 p
    {0x1A5B, 0x1A7B, 0x1A1B, N},               // 1A [ {
    {0x1B5D, 0x1B7D, 0x1B1D, N},               // 1B ] }
    {0x1C0D, 0x1C0D, 0x1C0A, N},               // 1C Enter
    {N, N, N, N},                              // 1D Ctrl
    {0x1E61, 0x1E41, 0x1E01, 0x1E00},          // 1E a
    {0x1F73, 0x1F53, 0x1F13, 0x1F00},          // 1F s
    {0x2064, 0x2044, 0x2004, 0x2000},          // 20 d
    {0x2166, 0x2146, 0x2106, 0x2100},          // 21 f
    {0x2267, 0x2247, 0x2207, 0x2200},          // 22 g
    {0x2368, 0x2348, 0x2308, 0x2300},          // 23 h
    {0x246A, 0x244A, 0x240A, 0x2400},          // 24 j
    {0x256B, 0x254B, 0x250B, 0x2500},          // 25 k
    {0x266C, 0x264C, 0x260C, 0x2600},          // 26 l
    {0x273B, 0x273A, N, N},                    // 27 ; :
    {0x2827, 0x2822, N, N},                    // 28 ' "
    {0x2960, 0x297E, N, N},                    // 29 ` ~
    {N, N, N, N},                              // 2A Left Shift
    {0x2B5C, 0x2B7C, 0x2B1C, N},               // 2B \ |
    {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},          // 2C z
    {0x2D78, 0x2D58, 0x2D18, 0x2D00},          // 2D x
    {0x2E63, 0x2E43, 0x2E03, 0x2E00},          // 2E c
    {0x2F76, 0x2F56, 0x2F16, 0x2F00},          // 2F v
    {0x3062, 0x3042, 0x3002, 0x3000},          // 30 b
    {0x316E, 0x314E, 0x310E, 0x3100},          // 31 n
    {0x326D, 0x324D, 0x320D, 0x3200},          // 32 m
    {0x332C, 0x333C, N, N},                    // 33 , <
    {0x342E, 0x343E, N, N},                    // 34 . >
    {0x352F, 0x353F, N, N},                    // 35 / ?
    {N, N, N, N},                              // 36 Right Shift
    {0x372A, 0x372A, 0x7200, N},               // 37 keypad * (Ctrl: PrtSc)
    {N, N, N, N},                              // 38 Alt
    {0x3920, 0x3920, 0x3920, 0x3920},          // 39 Space
    {N, N, N, N},                              // 3A Caps Lock
    {0x3B00, 0x5400, 0x5E00, 0x6800},          // 3B F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},          // 3C F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},          // 3D F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},          // 3E F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},          // 3F F5
    {0x4000, 0x5900, 0x6300, 0x6D00},          // 40 F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},          // 41 F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},          // 42 F8
    {0x4300, 0x5C00, 0x6600, 0x7000},          // 43 F9
    {0x4400, 0x5D00, 0x6700, 0x7100},          // 44 F10
    {N, N, N, N},                              // 45 Num Lock
    {N, N, N, N},                              // 46 Scroll Lock
    {0x4700, 0x4737, 0x7700, N},               // 47 Home / 7
    {0x4800, 0x4838, N, N},                    // 48 Up / 8
    {0x4900, 0x4939, 0x8400, N},               // 49 PgUp / 9
    {0x4A2D, 0x4A2D, N, N},                    // 4A keypad -
    {0x4B00, 0x4B34, 0x7300, N},               // 4B Left / 4
    {N, 0x4C35, N, N},                         // 4C keypad 5
    {0x4D00, 0x4D36, 0x7400, N},               // 4D Right / 6
    {0x4E2B, 0x4E2B, N, N},                    // 4E keypad +
    {0x4F00, 0x4F31, 0x7500, N},               // 4F End / 1
    {0x5000, 0x5032, N, N},                    // 50 Down / 2
    {0x5100, 0x5133, 0x7600, N},               // 51 PgDn / 3
    {0x5200, 0x5230, N, N},                    // 52 Ins / 0
    {0x5300, 0x532E, N, N},                    // 53 Del / .
    {N, N, N, N},                              // 54 SysReq
    {N, N, N, N},                              // 55
    {N, N, N, N},                              // 56
    {0x8500, 0x8700, 0x8900, 0x8B00},          // 57 F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},          // 58 F12
};

// The ranges are the three letter rows: Q to P, A to L and Z to M. Caps Lock affects these keys
// only.
bool isLetter(uint8_t scan) {
  return (scan >= 0x10 && scan <= 0x19) || (scan >= 0x1E && scan <= 0x26) ||
         (scan >= 0x2C && scan <= 0x32);
}

// The keys whose columns Num Lock swaps. Keypad minus (0x4A) and plus (0x4E) are left out; their
// normal and shifted words are the same.
bool isKeypad(uint8_t scan) { return scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4E; }

}  // namespace

KeyboardBios::KeyboardBios(Machine& m) : m_(m) {}

void KeyboardBios::install() {
  Memory& mem = m_.memory();
  // Equal head and tail mean an empty ring, so both start at the first slot.
  mem.write16(bda::kSegment, bda::kKeyBufferHead, bda::kKeyBufferStart);
  mem.write16(bda::kSegment, bda::kKeyBufferTail, bda::kKeyBufferStart);
  // These two words describe the ring to programs. The methods below wrap by the constants, so
  // changing the words in memory does not move the ring.
  mem.write16(bda::kSegment, bda::kKeyBufferStartPointer, bda::kKeyBufferStart);
  mem.write16(bda::kSegment, bda::kKeyBufferEndPointer, bda::kKeyBufferEnd);
  m_.setVector(0x09, m_.registerHandler("bios int 9", [this](Registers& r) { onInt9(r); }));
  m_.setVector(0x16, m_.registerHandler("bios int 16h", [this](Registers& r) { onInt16(r); }));
}

std::optional<uint16_t> KeyboardBios::translate(uint8_t scan, uint8_t flags) {
  // The table ends at F12 (0x58); a higher code must not index it.
  if (scan >= sizeof kTable / sizeof kTable[0]) return std::nullopt;
  const KeyRow& row = kTable[scan];
  bool shift = flags & (bda::kLeftShift | bda::kRightShift);
  uint16_t w;
  // Alt wins over Ctrl when both are down, and under either one Shift and the locks no longer
  // matter.
  if (flags & bda::kAlt) {
    w = row.alt;
  } else if (flags & bda::kCtrl) {
    w = row.ctrl;
  } else {
    // A lock inverts Shift rather than adding to it: scan code 0x1E with Caps Lock gives 0x1E41
    // ('A'), and with Shift held as well it gives 0x1E61 ('a') again.
    bool useShift = shift;
    if (isLetter(scan) && (flags & bda::kCapsLock)) useShift = !useShift;
    if (isKeypad(scan) && (flags & bda::kNumLock)) useShift = !useShift;
    w = useShift ? row.shift : row.normal;
  }
  if (w == N) return std::nullopt;
  return w;
}

bool KeyboardBios::bufferEmpty() const {
  const Memory& mem = m_.memory();
  return mem.read16(bda::kSegment, bda::kKeyBufferHead) == mem.read16(bda::kSegment, bda::kKeyBufferTail);
}

size_t KeyboardBios::keysWaiting() const {
  const Memory& mem = m_.memory();
  int bytes = mem.read16(bda::kSegment, bda::kKeyBufferTail) - mem.read16(bda::kSegment, bda::kKeyBufferHead);
  // A tail that has wrapped lies below the head, so the size of the ring is added: head in slot 14
  // and tail in slot 2 give -24 + 32 = 8 bytes, which is 4 keys.
  if (bytes < 0) bytes += bda::kKeyBufferEnd - bda::kKeyBufferStart;
  return size_t(bytes / 2);
}

// Writes at the tail and then moves the tail on. A tail that caught up with the head would look
// like an empty ring, so the last free slot is never filled and 16 slots hold 15 words. When the
// ring is full the new word is dropped, the waiting ones stay, and the result is false.
bool KeyboardBios::storeKey(uint16_t word) {
  Memory& mem = m_.memory();
  uint16_t tail = mem.read16(bda::kSegment, bda::kKeyBufferTail);
  uint16_t next = uint16_t(tail + 2);
  if (next >= bda::kKeyBufferEnd) next = bda::kKeyBufferStart;
  if (next == mem.read16(bda::kSegment, bda::kKeyBufferHead)) return false;  // full
  mem.write16(bda::kSegment, tail, word);
  mem.write16(bda::kSegment, bda::kKeyBufferTail, next);
  return true;
}

std::optional<uint16_t> KeyboardBios::peekKey() const {
  if (bufferEmpty()) return std::nullopt;
  const Memory& mem = m_.memory();
  return mem.read16(bda::kSegment, mem.read16(bda::kSegment, bda::kKeyBufferHead));
}

// Moves the head past the word that peekKey() found; the slot itself is not cleared.
std::optional<uint16_t> KeyboardBios::takeKey() {
  auto w = peekKey();
  if (!w) return w;
  Memory& mem = m_.memory();
  uint16_t head = uint16_t(mem.read16(bda::kSegment, bda::kKeyBufferHead) + 2);
  if (head >= bda::kKeyBufferEnd) head = bda::kKeyBufferStart;
  mem.write16(bda::kSegment, bda::kKeyBufferHead, head);
  return w;
}

// The latch is set before the interrupt is raised, because handleScan() reads the code back from
// the keyboard port.
void KeyboardBios::sendScan(uint8_t scanCode) {
  m_.ports().setKeyboardLatch(scanCode);
  m_.raiseIrq(1);
}

void KeyboardBios::press(const KeyStroke& k) {
  struct Mod {
    uint8_t bit, scan;
  };
  static constexpr Mod kMods[] = {{mod::kCtrl, scan::kCtrl},
                                  {mod::kAlt, scan::kAlt},
                                  {mod::kShift, scan::kLeftShift},
                                  {mod::kRightShift, scan::kRightShift}};
  // The low four flag bits match the mod bits. A modifier that is already down is neither pressed
  // nor released here, so one held by separate sendScan() calls is still held after this stroke.
  uint8_t alreadyDown = m_.memory().read8(bda::kSegment, bda::kShiftFlags) & 0x0F;
  uint8_t pressed = 0;
  for (const Mod& md : kMods) {
    if ((k.modifiers & md.bit) && !(alreadyDown & md.bit)) {
      sendScan(md.scan);
      pressed |= md.bit;
    }
  }
  // Neither kind has a scan code that could be sent; 0xFF would read as the release of key 0x7F.
  // The word waits in pendingWord_ instead, and scan code 0 tells handleScan() to store it, so it
  // must be set first. Character 0x82 is stored as 0x0082, a refused one as 0xFF00.
  if (k.scan == 0 || k.scan == scan::kRefusedCharacter) {
    pendingWord_ = k.scan == 0 ? k.character : uint16_t(keyword::kRefusedCharacter);
    sendScan(0);
  } else {
    sendScan(k.scan);
    sendScan(k.scan | scan::kBreakBit);
  }
  for (const Mod& md : kMods)
    if (pressed & md.bit) sendScan(md.scan | scan::kBreakBit);
}

void KeyboardBios::onInt9(Registers&) {
  handleScan();
  // Sent after every way out of handleScan(), its early returns included. An interrupt controller
  // holds back further IRQ 1 requests until it gets this.
  m_.ports().out(Ports::kPicCommand, Ports::kEndOfInterrupt);
}

void KeyboardBios::handleScan() {
  Memory& mem = m_.memory();
  uint8_t code = m_.ports().in(Ports::kKeyboardData);
  // Both flag bytes are changed as local copies and written back before a key is stored or at the
  // end. The paths that return without writing have changed neither.
  uint8_t flags = mem.read8(bda::kSegment, bda::kShiftFlags);
  uint8_t flags2 = mem.read8(bda::kSegment, bda::kShiftFlags2);
  bool release = code & scan::kBreakBit;
  uint8_t key = code & 0x7F;

  if (code == 0) {  // a character without a key of its own
    storeKey(pendingWord_);
    pendingWord_ = 0;
    return;
  }
  auto setBit = [&](uint8_t& f, uint8_t bit, bool on) { f = on ? (f | bit) : (f & ~bit); };
  switch (key) {
    case scan::kCtrl:
      setBit(flags, bda::kCtrl, !release);
      setBit(flags2, bda::kLeftCtrlDown, !release);
      break;
    case scan::kAlt:
      setBit(flags, bda::kAlt, !release);
      setBit(flags2, bda::kLeftAltDown, !release);
      break;
    case scan::kLeftShift: setBit(flags, bda::kLeftShift, !release); break;
    case scan::kRightShift: setBit(flags, bda::kRightShift, !release); break;
    case scan::kCapsLock:
      // A held key repeats its make code. The down bit in flags2 lets only the first one toggle
      // the lock, and the release clears it for the next press; Num Lock, Scroll Lock and Insert
      // work the same way.
      if (!release && !(flags2 & bda::kCapsDown)) flags ^= bda::kCapsLock;
      setBit(flags2, bda::kCapsDown, !release);
      break;
    case scan::kNumLock:
      if (!release && !(flags2 & bda::kNumDown)) flags ^= bda::kNumLock;
      setBit(flags2, bda::kNumDown, !release);
      break;
    case scan::kScrollLock:
      if (!release && (flags & bda::kCtrl)) {
        // Ctrl-Break: the buffer is emptied, the break flag set, INT 1Bh
        // told, and an empty word stored for the reader.
        mem.write16(bda::kSegment, bda::kKeyBufferHead, mem.read16(bda::kSegment, bda::kKeyBufferTail));
        mem.write8(bda::kSegment, bda::kBreakFlag, 0x80);
        Registers r;
        m_.interrupt(0x1B, r);
        // By the time a reader finds this word, the break flag is set and the INT 1Bh handler has
        // run.
        storeKey(0x0000);
        return;
      }
      if (!release && !(flags2 & bda::kScrollDown)) flags ^= bda::kScrollLock;
      setBit(flags2, bda::kScrollDown, !release);
      break;
    default:
      if (key == scan::kInsert && !(flags & (bda::kAlt | bda::kCtrl))) {
        bool shifted = flags & (bda::kLeftShift | bda::kRightShift);
        // Shift and Num Lock cancel each other, as in translate(): exactly one of them makes the
        // key type 0, while both or neither leave it as Insert, which may toggle the insert state.
        bool typesDigit = shifted != bool(flags & bda::kNumLock);
        if (!typesDigit) {
          if (!release && !(flags2 & bda::kInsertDown)) flags ^= bda::kInsertOn;
          setBit(flags2, bda::kInsertDown, !release);
        }
      }
      // Only a press stores a word. The flags go to memory first, so they are current when the
      // word appears; with a full ring the word is lost, as the result of storeKey() is not used.
      if (!release) {
        mem.write8(bda::kSegment, bda::kShiftFlags, flags);
        mem.write8(bda::kSegment, bda::kShiftFlags2, flags2);
        if (auto w = translate(key, flags)) storeKey(*w);
        return;
      }
      break;
  }
  mem.write8(bda::kSegment, bda::kShiftFlags, flags);
  mem.write8(bda::kSegment, bda::kShiftFlags2, flags2);
}

void KeyboardBios::onInt16(Registers& r) {
  switch (r.ah()) {
    case 0x00:
    case 0x10:
      while (bufferEmpty()) m_.waitForEvent();
      // The loop above ends only with a key in the ring, so takeKey() has a value here.
      r.ax = *takeKey();
      break;
    case 0x01:
    case 0x11:
      // The word stays in the ring. The zero flag is the answer: clear with the word in AX, or set
      // with AX unchanged.
      if (auto w = peekKey()) {
        r.ax = *w;
        r.setZero(false);
      } else {
        r.setZero(true);
      }
      break;
    case 0x02:
    case 0x12:
      // setAl() keeps AH, so the next line can still test the function number.
      r.setAl(m_.memory().read8(bda::kSegment, bda::kShiftFlags));
      if (r.ah() == 0x12) r.setAh(m_.memory().read8(bda::kSegment, bda::kShiftFlags2));
      break;
    default: break;
  }
}

}  // namespace machine
