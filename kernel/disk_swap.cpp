#include "kernel/disk_swap.h"

#include <cstddef>
#include <string>

#include "kernel/kernel_interface.h"
#include "kernel/kernel_state.h"
#include "kernel/machine_calls.h"
#include "kernel/memory_layout.h"
#include "platform/machine/dos_errors.h"
#include "platform/machine/machine.h"

namespace kernel {

using machine::Machine;
using machine::Registers;

namespace {

constexpr uint8_t kCurrentDrive = 0x19;
constexpr uint8_t kCreate = 0x3C;
constexpr uint8_t kOpen = 0x3D;
constexpr uint8_t kClose = 0x3E;
constexpr uint8_t kRead = 0x3F;
constexpr uint8_t kWrite = 0x40;
constexpr uint8_t kCurrentDirectory = 0x47;
constexpr uint8_t kReadOnly = 0x00;
constexpr size_t kLongestDirectory = 66;
constexpr int kLastNumber = 99;

uint16_t kernelSegment(const KernelState& s) { return uint16_t(s.ownPsp + MemoryLayout::kPspParagraphs); }

enum class Name { Memory, Image };

uint16_t nameOffset(Name n) {
  return uint16_t(n == Name::Memory ? offsetof(KernelState, memoryFileName) : offsetof(KernelState, imageFileName));
}

Registers fileCall(Machine& m, const KernelState& s, uint8_t function, Name n) {
  Registers r;
  r.setAh(function);
  r.ds = kernelSegment(s);
  r.dx = nameOffset(n);
  return dosCall(m, r);
}

void close(Machine& m, uint16_t handle, bool& ok) {
  Registers r;
  r.setAh(kClose);
  r.bx = handle;
  if (dosCall(m, r).carry()) ok = false;
}

// The directory part of the names: the text as given with a backslash
// after it, or the current drive and directory for an empty text.
std::string namePrefix(Machine& m, KernelState& s, std::string_view directory) {
  std::string prefix(directory);
  if (prefix.empty()) {
    Registers d;
    d.setAh(kCurrentDrive);
    prefix = std::string(1, char('A' + dosCall(m, d).al())) + ":\\";
    // The name field is the scratch space for the answer.
    Registers c;
    c.setAh(kCurrentDirectory);
    c.setDl(0);
    c.ds = kernelSegment(s);
    c.si = nameOffset(Name::Memory);
    if (!dosCall(m, c).carry())
      prefix += m.memory().readAsciiz(c.ds, c.si, KernelState::kFileNameBytes - prefix.size() - 5);
  }
  if (prefix.back() != '\\') prefix += '\\';
  return prefix;
}

// The next free SRnn from number on, created empty; false when none is left
// or the create failed.
bool takeName(Machine& m, KernelState& s, const std::string& prefix, int& number, Name n) {
  for (; number <= kLastNumber; ++number) {
    std::string name = prefix + "SR" + char('0' + number / 10) + char('0' + number % 10);
    m.memory().writeAsciiz(kernelSegment(s), nameOffset(n), name);
    Registers open = fileCall(m, s, kOpen, n);  // AL = 0: read-only
    if (!open.carry()) {
      bool ignored = true;
      close(m, open.ax, ignored);
      continue;
    }
    if (open.ax != machine::doserr::kFileNotFound) continue;
    Registers create = fileCall(m, s, kCreate, n);  // CX = 0: no attributes
    if (create.carry()) return false;
    bool ok = true;
    close(m, create.ax, ok);
    ++number;
    return ok;
  }
  return false;
}

// One swap file from or to the whole region.
bool transfer(Machine& m, KernelState& s, Name n, bool writing) {
  Registers open = fileCall(m, s, writing ? kCreate : kOpen, n);
  if (open.carry()) return false;
  uint16_t handle = open.ax;
  bool ok = true;
  auto move = [&](uint16_t segment, uint16_t bytes) {
    if (!ok || bytes == 0) return;
    s.criticalError = 0;
    Registers r;
    r.setAh(writing ? kWrite : kRead);
    r.bx = handle;
    r.cx = bytes;
    r.ds = segment;
    r.dx = 0;
    r = dosCall(m, r);
    if (r.carry() || r.ax != bytes || s.criticalError != 0) ok = false;
  };
  for (uint16_t piece = 0; piece < s.diskPieces; ++piece)
    move(uint16_t(s.regionStart + piece * kDiskPieceParagraphs), kDiskPieceBytes);
  move(uint16_t(s.regionStart + s.diskPieces * kDiskPieceParagraphs), s.diskRemainder);
  close(m, handle, ok);
  return ok;
}

}  // namespace

uint16_t diskPiecesFor(uint16_t regionParagraphs) { return uint16_t(regionParagraphs / 64 / 60); }

uint16_t diskRemainderFor(uint16_t regionParagraphs) {
  return uint16_t((regionParagraphs - diskPiecesFor(regionParagraphs) * kDiskPieceParagraphs) * 16);
}

int16_t prepareDiskSwap(Machine& m, KernelState& s, std::string_view directory) {
  if (directory.size() > kLongestDirectory) return result::kSwapDirectoryTooLong;
  std::string prefix = namePrefix(m, s, directory);
  int number = 0;
  if (!takeName(m, s, prefix, number, Name::Memory)) return result::kNoSwapFile;
  if (!takeName(m, s, prefix, number, Name::Image)) return result::kNoSwapFile;
  s.swapMedium = SwapMedium::Disk;
  s.noEms = 1;
  return result::kAwake;
}

bool diskStoreImage(Machine& m, KernelState& s) { return transfer(m, s, Name::Image, true); }

bool diskSwapIn(Machine& m, KernelState& s) {
  return transfer(m, s, Name::Memory, true) && transfer(m, s, Name::Image, false);
}

bool diskSwapOut(Machine& m, KernelState& s) {
  return transfer(m, s, Name::Image, true) && transfer(m, s, Name::Memory, false);
}

}  // namespace kernel
