/*
 * Carries out the DOS character functions 01h to 0Ch, mostly through the BIOS: keys come from INT
 * 16h and characters go out through INT 10h. pollKey() takes keys from the BIOS; waitKey() repeats
 * it until one comes, and readLine() builds its editing on that. An extended key takes two reads,
 * and scanPending_ holds the second half between them, even across separate DOS calls.
 */
#include "pc/dos/dos_console.h"

#include "pc/abi/bios_data_area.h"
#include "pc/dos/dos_devices.h"
#include "pc/hardware/machine.h"

namespace machine {

namespace {
constexpr uint8_t kCr = 0x0D, kBackspace = 0x08, kBell = 0x07;
constexpr uint8_t kBiosRead = 0x00, kBiosPeek = 0x01, kTeletype = 0x0E;
constexpr uint8_t kIdleInterrupt = 0x28;
constexpr uint8_t kNoWaitInput = 0xFF;
constexpr uint8_t kEnhancedPrefix = 0xE0;  // a grey key on an enhanced keyboard
}  // namespace

void DosConsole::write(uint8_t ch) {
  Registers r;
  r.setAh(kTeletype);
  r.setAl(ch);
  r.setBh(m_.memory().read8(bda::kSegment, bda::kActivePage));
  m_.interrupt(0x10, r);
}

void DosConsole::writeText(const std::string& s) {
  for (char c : s) write(uint8_t(c));
}

// One poll of the BIOS buffer; an extended key gives 0 now and its scan
// code at the next read.
bool DosConsole::pollKey(uint8_t& ch) {
  if (scanPending_) {
    scanPending_ = false;
    ch = pendingScan_;
    return true;
  }
  Registers r;
  r.setAh(kBiosPeek);
  m_.interrupt(0x16, r);
  // The peek comes first because the BIOS read waits for a key; the zero flag means there is none.
  if (r.zero()) return false;
  r = {};
  r.setAh(kBiosRead);
  m_.interrupt(0x16, r);
  ch = r.al();
  // A grey up arrow (AL E0h, AH 48h) gives 0 now and 48h next. E0h with scan code 0 is an ordinary
  // character.
  if (ch == 0 || (ch == kEnhancedPrefix && r.ah() != 0)) {
    ch = 0;
    pendingScan_ = r.ah();
    scanPending_ = true;
  }
  return true;
}

bool DosConsole::keyWaiting() {
  if (scanPending_) return true;
  Registers r;
  r.setAh(kBiosPeek);
  m_.interrupt(0x16, r);
  return !r.zero();
}

uint8_t DosConsole::waitKey() {
  uint8_t ch = 0;
  while (!pollKey(ch)) {
    Registers idle;
    m_.interrupt(kIdleInterrupt, idle);
    // A key may have arrived during the idle interrupt, so the buffer is checked again before
    // waiting for an event.
    if (keyWaiting()) continue;
    m_.waitForEvent();
  }
  return ch;
}

void DosConsole::flush() {
  // The second half of a key already begun belongs to the input being thrown away.
  scanPending_ = false;
  uint8_t ch;
  while (keyWaiting()) pollKey(ch);
  scanPending_ = false;
}

void DosConsole::printDollarString(uint16_t seg, uint16_t off) {
  // A string without its "$" stops at the end of the segment.
  for (uint32_t i = off; i < 0x10000; ++i) {
    uint8_t c = m_.memory().read8(seg, uint16_t(i));
    if (c == '$') break;
    write(c);
  }
}

std::string DosConsole::readLine(uint8_t maximum) {
  std::string line;
  for (;;) {
    uint8_t c = waitKey();
    if (c == 0) {  // extended keys edit nothing here
      // Takes the scan code that follows; left unread, an up arrow's 48h would enter the line as
      // H.
      waitKey();
      continue;
    }
    if (c == kCr) {
      write(kCr);
      return line;
    }
    if (c == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        write(kBackspace);
        // The backspace only moves the cursor, so a blank wipes the character and a second
        // backspace returns to its place.
        write(' ');
        write(kBackspace);
      }
      continue;
    }
    // Room is kept for the CR, as DOS does.
    if (line.size() + 1 >= maximum) {
      // With a maximum of 5, four characters fit and the fifth rings the bell.
      write(kBell);
      continue;
    }
    line.push_back(char(c));
    write(c);
  }
}

void DosConsole::bufferedInput(uint16_t seg, uint16_t off) {
  Memory& mem = m_.memory();
  uint8_t maximum = mem.read8(seg, off);
  if (maximum == 0) return;
  std::string line = readLine(maximum);
  // The count leaves out the CR: DIR stores 3 at offset 1, the text from offset 2 and the CR at
  // offset 5.
  mem.write8(seg, uint16_t(off + 1), uint8_t(line.size()));
  for (size_t i = 0; i < line.size(); ++i) mem.write8(seg, uint16_t(off + 2 + i), uint8_t(line[i]));
  mem.write8(seg, uint16_t(off + 2 + line.size()), kCr);
}

void DosConsole::call(Registers& r) {
  switch (r.ah()) {
    case 0x01: {
      uint8_t c = waitKey();
      if (c != 0) write(c);
      r.setAl(c);
      break;
    }
    case 0x02:
      write(r.dl());
      break;
    case 0x03:  // no serial port: nothing arrives
      r.setAl(0);
      break;
    case 0x04:  // no serial port: output goes nowhere
      break;
    case 0x05: {
      // Function 05h has no error return; a printer that fails loses the byte.
      uint8_t code = 0;
      printerPrint(m_, r.dl(), code);
      break;
    }
    case 0x06:
      // FFh asks for input, so this function cannot print that character.
      if (r.dl() == kNoWaitInput) {
        uint8_t c = 0;
        bool got = pollKey(c);
        r.setZero(!got);
        r.setAl(got ? c : 0);
      } else {
        write(r.dl());
      }
      break;
    case 0x07:
    case 0x08:
      r.setAl(waitKey());
      break;
    case 0x09:
      printDollarString(r.ds, r.dx);
      r.setAl('$');
      break;
    case 0x0A:
      bufferedInput(r.ds, r.dx);
      break;
    case 0x0B:
      r.setAl(keyWaiting() ? 0xFF : 0x00);
      break;
    case 0x0C: {
      flush();
      uint8_t then = r.al();
      if (then == 0x01 || then == 0x06 || then == 0x07 || then == 0x08 || then == 0x0A) {
        r.setAh(then);
        // Goes one level deep at most, since 0Ch is not among the functions accepted above.
        call(r);
        r.setAh(0x0C);
      } else {
        r.setAl(0);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace machine
