#include "kernel/disk_swap.h"

#include <cctype>
#include <cstddef>
#include <string>

#include "kernel/kernel_interface.h"
#include "kernel/kernel_state.h"
#include "kernel/memory_layout.h"
#include "pc/calls/dos_calls.h"
#include "pc/abi/dos_errors.h"
#include "pc/hardware/machine.h"

namespace kernel {

using machine::Machine;

namespace {

constexpr size_t kLongestDirectory = 66;
constexpr int kLastNumber = 99;
// The two files, each as large as the region; both are written in place.
constexpr uint32_t kSwapCopies = 2;

uint16_t kernelSegment(const KernelState& s) { return uint16_t(s.ownPsp + MemoryLayout::kPspParagraphs); }

enum class Name { Memory, Image };

uint16_t nameOffset(Name n) {
  return uint16_t(n == Name::Memory ? offsetof(KernelState, memoryFileName) : offsetof(KernelState, imageFileName));
}

machine::FarPtr nameAddress(const KernelState& s, Name n) { return machine::FarPtr{nameOffset(n), kernelSegment(s)}; }

uint16_t& handleOf(KernelState& s, Name n) { return n == Name::Memory ? s.memoryFileHandle : s.imageFileHandle; }

void close(Machine& m, uint16_t handle, bool& ok) {
  if (machine::dos::closeFile(m, handle)) ok = false;
}

// The directory part of the names: the text as given with a backslash
// after it, or the current drive and directory for an empty text.
std::string namePrefix(Machine& m, KernelState& s, std::string_view directory) {
  std::string prefix(directory);
  if (prefix.empty()) {
    prefix = std::string(1, char('A' + machine::dos::currentDrive(m))) + ":\\";
    // The name field is the scratch space for the answer.
    machine::FarPtr scratch = nameAddress(s, Name::Memory);
    if (!machine::dos::currentDirectory(m, 0, scratch))
      prefix += m.memory().readAsciiz(scratch.segment, scratch.offset, KernelState::kFileNameBytes - prefix.size() - 5);
  }
  if (prefix.back() != '\\') prefix += '\\';
  return prefix;
}

// The next free SRnn from number on, created empty and kept open for
// reading and writing; false when none is left or the create failed.
bool takeName(Machine& m, KernelState& s, const std::string& prefix, int& number, Name n) {
  for (; number <= kLastNumber; ++number) {
    std::string name = prefix + "SR" + char('0' + number / 10) + char('0' + number % 10);
    m.memory().writeAsciiz(kernelSegment(s), nameOffset(n), name);
    uint16_t handle = 0;
    uint16_t error = machine::dos::openFile(m, nameAddress(s, n), machine::dos::kReadAccess, handle);
    if (!error) {
      bool ignored = true;
      close(m, handle, ignored);
      continue;
    }
    if (error != machine::doserr::kFileNotFound) continue;
    if (machine::dos::createFile(m, nameAddress(s, n), handle)) return false;
    bool ok = true;
    close(m, handle, ok);
    ++number;
    return ok && !machine::dos::openFile(m, nameAddress(s, n), machine::dos::kReadWriteAccess, handleOf(s, n));
  }
  return false;
}

// One swap file from or to the whole region, from its first byte: no
// name is looked up, nothing created or renamed, nothing flushed.
bool transfer(Machine& m, KernelState& s, Name n, bool writing) {
  const uint16_t handle = handleOf(s, n);
  if (machine::dos::seekTo(m, handle, 0)) return false;
  bool ok = true;
  auto move = [&](uint16_t segment, uint16_t bytes) {
    if (!ok || bytes == 0) return;
    s.criticalError = 0;
    machine::FarPtr at{0, segment};
    uint16_t done = 0;
    uint16_t e = writing ? machine::dos::writeFile(m, handle, at, bytes, done)
                         : machine::dos::readFile(m, handle, at, bytes, done);
    if (e || done != bytes || s.criticalError != 0) ok = false;
  };
  for (uint16_t piece = 0; piece < s.diskPieces; ++piece)
    move(uint16_t(s.regionStart + piece * kDiskPieceParagraphs), kDiskPieceBytes);
  move(uint16_t(s.regionStart + s.diskPieces * kDiskPieceParagraphs), s.diskRemainder);
  return ok;
}

}  // namespace

uint16_t diskPiecesFor(uint16_t regionParagraphs) { return uint16_t(regionParagraphs / 64 / 60); }

uint16_t diskRemainderFor(uint16_t regionParagraphs) {
  return uint16_t((regionParagraphs - diskPiecesFor(regionParagraphs) * kDiskPieceParagraphs) * 16);
}

int16_t prepareDiskSwap(Machine& m, KernelState& s, std::string_view directory, uint32_t regionBytes) {
  if (directory.size() > kLongestDirectory) return result::kSwapDirectoryTooLong;
  std::string prefix = namePrefix(m, s, directory);
  const bool lettered = prefix.size() >= 2 && prefix[1] == ':' && std::isalpha(static_cast<unsigned char>(prefix[0]));
  const uint8_t drive = lettered ? uint8_t(std::toupper(static_cast<unsigned char>(prefix[0])) - 'A' + 1) : 0;
  if (machine::dos::freeDiskBytes(m, drive) / kSwapCopies < regionBytes) return result::kNoSwapFile;
  int number = 0;
  if (!takeName(m, s, prefix, number, Name::Memory)) return result::kNoSwapFile;
  if (!takeName(m, s, prefix, number, Name::Image)) return result::kNoSwapFile;
  s.swapMedium = SwapMedium::Disk;
  s.noEms = 1;
  return result::kAwake;
}

// The memory file is written in full here too: later swaps write over
// bytes it has, and cannot run out of room midway.
bool diskStoreImage(Machine& m, KernelState& s) {
  if (!transfer(m, s, Name::Image, true) || !transfer(m, s, Name::Memory, true)) return false;
  // The region goes to DOS once the program is resident.
  s.imageInRegion = 0;
  return true;
}

DiskSwap diskSwapIn(Machine& m, KernelState& s) {
  if (!transfer(m, s, Name::Memory, true)) return DiskSwap::NothingChanged;
  if (!transfer(m, s, Name::Image, false)) return DiskSwap::Failed;
  s.imageInRegion = 1;
  return DiskSwap::Done;
}

bool diskSwapOut(Machine& m, KernelState& s) {
  if (!transfer(m, s, Name::Image, true)) return false;
  s.imageInRegion = 0;
  return transfer(m, s, Name::Memory, false);
}

}  // namespace kernel
