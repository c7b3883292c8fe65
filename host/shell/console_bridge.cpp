#include "host/shell/console_bridge.h"

#include <optional>
#include <string>

#include "host/shell/shell_host.h"
#include "host/terminal/dos_paths_for_shell.h"
#include "host/terminal/waiting_line.h"
#include "pc/abi/bios_data_area.h"
#include "pc/abi/registers.h"
#include "pc/hardware/machine.h"

namespace shell {

namespace {

constexpr uint8_t kDos = 0x21, kIdle = 0x28, kBios = 0x16;
constexpr uint8_t kInputStatus = 0x0B, kDirectInput = 0x07, kBiosPeek = 0x01;
constexpr uint8_t kGreyPrefix = 0xE0;
constexpr uint8_t kKeypadFirst = 0x47, kKeypadLast = 0x53, kKeypadStar = 0x37, kKeypadEnterScan = 0xE0;

uint8_t dos(machine::Machine& m, uint8_t function) {
  machine::Registers r;
  r.setAh(function);
  m.interrupt(kDos, r);
  return r.al();
}

// A key from the numeric keypad: its character with the keypad's scan
// code (the grey keys come with E0h instead of the character).
bool fromKeypad(uint8_t character, uint8_t scan) {
  if (character == 0 || character == kGreyPrefix) return false;
  return (scan >= kKeypadFirst && scan <= kKeypadLast) || scan == kKeypadStar || scan == kKeypadEnterScan;
}

}  // namespace

bool ConsoleBridge::passProgramPath() {
  host::terminal::WaitingLine waiting = host::terminal::waitingLine(m_.memory());
  if (!waiting.entered || waiting.extended) return false;
  std::optional<std::string> line = host::terminal::shellLineForDosPath(host_.dosFileSystem(), waiting.text);
  if (!line) return false;
  // Still read key by key through DOS.  Should the buffer change under a
  // call (the program popping up in it), what was read goes on as keys.
  const std::string expected = waiting.text + '\r';
  std::string read;
  while (read.size() < expected.size() && dos(m_, kInputStatus) != 0) {
    read.push_back(char(dos(m_, kDirectInput)));
    if (read.back() != expected[read.size() - 1]) break;
  }
  if (read == expected) {
    host_.writeToShell(*line + "\r");
    return true;
  }
  Emulator& e = host_.emulator();
  for (char c : read) e.key(uint8_t(c), 0, false);
  host_.writeToShell(e.takeOutput());
  return true;
}

bool ConsoleBridge::passOneKey() {
  if (dos(m_, kInputStatus) == 0) return false;
  // The whole word and where it waits: the scan code DOS does not hand
  // over, and which of the terminal's keys it is.
  const uint16_t slot = m_.memory().read16(machine::bda::kSegment, machine::bda::kKeyBufferHead);
  machine::Registers peek;
  peek.setAh(kBiosPeek);
  m_.interrupt(kBios, peek);
  const uint16_t word = peek.zero() ? 0 : peek.ax;
  if (!host_.keyFromTerminal(slot, word) && passProgramPath()) return true;
  uint8_t scan = peek.zero() ? 0 : peek.ah();
  uint8_t character = dos(m_, kDirectInput);
  if (character == 0) scan = dos(m_, kDirectInput);
  host_.passKey(slot, word, character, scan, fromKeypad(character, scan));
  return true;
}

void ConsoleBridge::run() {
  for (;;) {
    if (passOneKey()) continue;
    machine::Registers idle;
    m_.interrupt(kIdle, idle);
    m_.waitForEvent();
  }
}

}  // namespace shell
