/*
 * Loads each expanded-memory request into a fresh register set, raises INT 67h through one shared
 * helper and unpacks the answer. The helper sets the function number and does the repeating, while
 * the wrappers fill in the inputs their function takes and copy results out of BX, DX or AL.
 */
#include "pc/calls/ems_calls.h"

#include "pc/hardware/machine.h"

namespace machine::emscall {

namespace {

constexpr uint8_t kEmsInterrupt = 0x67;

constexpr uint8_t kStatus = 0x40;
constexpr uint8_t kPageFrame = 0x41;
constexpr uint8_t kUnallocatedPages = 0x42;
constexpr uint8_t kAllocatePages = 0x43;
constexpr uint8_t kMapPage = 0x44;
constexpr uint8_t kVersion = 0x46;
constexpr uint8_t kSaveMapping = 0x47;
constexpr uint8_t kRestoreMapping = 0x48;

// r comes back as the manager answered, once it is not busy.
uint8_t call(Machine& m, uint8_t function, Registers& r) {
  r.setAh(function);
  for (;;) {
    // Each attempt works on a copy, because a busy answer has put 82h into AH; sending that back
    // would ask for function 82h.
    Registers answer = r;
    m.interrupt(kEmsInterrupt, answer);
    if (answer.ah() != kBusy) {
      r = answer;
      return r.ah();
    }
  }
}

}  // namespace

uint8_t status(Machine& m) {
  Registers r;
  return call(m, kStatus, r);
}

uint8_t pageFrame(Machine& m, uint16_t& segment) {
  Registers r;
  uint8_t s = call(m, kPageFrame, r);
  segment = r.bx;
  return s;
}

uint8_t unallocatedPages(Machine& m, uint16_t& pages) {
  Registers r;
  uint8_t s = call(m, kUnallocatedPages, r);
  pages = r.bx;
  return s;
}

uint8_t allocatePages(Machine& m, uint16_t pages, uint16_t& handle) {
  Registers r;
  r.bx = pages;
  uint8_t s = call(m, kAllocatePages, r);
  // On failure the caller's handle stays as it was, whereas page frame and page count are copied
  // whatever the status.
  if (s == 0) handle = r.dx;
  return s;
}

uint8_t mapPage(Machine& m, uint8_t physical, uint16_t logical, uint16_t handle) {
  Registers r;
  r.setAl(physical);
  r.bx = logical;
  r.dx = handle;
  return call(m, kMapPage, r);
}

uint8_t version(Machine& m, uint8_t& bcd) {
  Registers r;
  uint8_t s = call(m, kVersion, r);
  bcd = r.al();
  return s;
}

uint8_t saveMapping(Machine& m, uint16_t handle) {
  Registers r;
  r.dx = handle;
  return call(m, kSaveMapping, r);
}

uint8_t restoreMapping(Machine& m, uint16_t handle) {
  Registers r;
  r.dx = handle;
  return call(m, kRestoreMapping, r);
}

}  // namespace machine::emscall
