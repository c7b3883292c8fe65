#include "kernel/dos_filter.h"

#include "kernel/kernel_state.h"
#include "kernel/memory_layout.h"
#include "pc/abi/dos_errors.h"
#include "pc/hardware/machine.h"

namespace kernel {

using machine::Registers;

namespace {

constexpr uint8_t kExec = 0x4B;
constexpr uint8_t kStayResident = 0x31;
constexpr uint8_t kAllocate = 0x48;
constexpr uint8_t kFree = 0x49;
constexpr uint8_t kFirstNonCharacterFunction = 0x0A;
constexpr uint8_t kCriticalCodeZero = 0xFF;  // how code 0 is recorded
// A failed device error comes back as 19 + its code, as DOS reports it.
constexpr uint16_t kCriticalErrorBase = machine::doserr::kWriteProtect;

// AL of a refused call, functions 00h-62h.
constexpr uint8_t kRefusals[0x63] = {
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF,  // 0x
    0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x01, 0xFF, 0xFF, 0x01, 0x00, 0x01, 0x0F, 0x0F, 0x01, 0x01, 0x01,  // 1x
    0x01, 0x01, 0x01, 0xFF, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF, 0x07, 0xFF, 0x01, 0xFF, 0x01, 0x01,  // 2x
    0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF, 0x01, 0x01, 0x05, 0x05, 0x03, 0x05, 0x05, 0x06, 0x05,  // 3x
    0x05, 0x05, 0x06, 0x05, 0x05, 0x04, 0x06, 0x0F, 0x08, 0x09, 0x08, 0x08, 0x01, 0x00, 0x02, 0x12,  // 4x
    0x01, 0x01, 0x01, 0x01, 0x00, 0x01, 0x05, 0x06, 0x01, 0x00, 0x04, 0x04, 0x05, 0x01, 0x01, 0x01,  // 5x
    0x01, 0x01, 0x01,                                                                                // 6x
};
// Functions above the table: invalid function.
constexpr uint8_t kRefusalAboveTable = 0x01;

void refuse(Registers& r) {
  r.setAl(refusalCode(r.ah()));
  r.setCarry(true);
}

}  // namespace

uint8_t refusalCode(uint8_t function) {
  return function < sizeof kRefusals ? kRefusals[function] : kRefusalAboveTable;
}

void serveMemoryRequest(KernelState& s, Registers& r) {
  if (r.ah() == kAllocate) {
    if (r.bx > s.reserveAvailable) {
      r.ax = machine::doserr::kNotEnoughMemory;
      r.bx = s.reserveAvailable;
      r.setCarry(true);
      return;
    }
    s.reserveUsed = uint16_t(s.reserveUsed + r.bx);
    s.reserveAvailable = uint16_t(s.reserveAvailable - r.bx);
    r.ax = uint16_t(s.reserveTop - s.reserveUsed);
    r.setCarry(false);
    return;
  }
  // A free takes back every block handed out.
  s.reserveAvailable = MemoryLayout::kReserveParagraphs;
  s.reserveUsed = 0;
  r.setCarry(false);
}

void popupDosFilter(machine::Machine& m, KernelState& s, Registers& r) {
  uint8_t fn = r.ah();
  if (fn == kExec || fn == kStayResident) return refuse(r);
  if (fn == kAllocate || fn == kFree) return serveMemoryRequest(s, r);
  if (s.dosBusy) return refuse(r);
  if (s.fromIdle && fn < kFirstNonCharacterFunction) return refuse(r);
  s.criticalError = 0;
  m.callFar(s.dosEntry, r);
  if (s.criticalError) {
    uint16_t code = s.criticalError == kCriticalCodeZero ? 0 : s.criticalError;
    r.ax = uint16_t(kCriticalErrorBase + code);
    r.setCarry(true);
  }
}

void onCriticalError(KernelState& s, Registers& r) {
  uint8_t code = r.di & 0xFF;
  s.criticalError = code == 0 ? kCriticalCodeZero : code;
  r.setAl(machine::criterr::kFail);
}

}  // namespace kernel
