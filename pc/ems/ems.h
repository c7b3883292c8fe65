#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "pc/ems/ems_settings.h"

namespace machine {

class Machine;
struct Registers;

// Status codes of the expanded memory manager (AH).
namespace emsstatus {
constexpr uint8_t kOk = 0x00, kInternal = 0x80, kHardware = 0x81, kBusy = 0x82, kBadHandle = 0x83;
constexpr uint8_t kBadFunction = 0x84, kNoHandles = 0x85, kMappingInUse = 0x86, kTooManyPages = 0x87;
constexpr uint8_t kNotEnoughFree = 0x88, kZeroPages = 0x89, kBadLogicalPage = 0x8A;
constexpr uint8_t kBadPhysicalPage = 0x8B, kSaveAreaFull = 0x8C, kAlreadySaved = 0x8D, kNotSaved = 0x8E;
}  // namespace emsstatus

// A LIM EMS 3.2 manager behind INT 67h: 40h status, 41h page frame, 42h
// page counts, 43h allocate, 44h map, 45h release, 46h version, 47h/48h
// save and restore the mapping (and 4Bh/4Ch counts).  The page frame is a
// real 64 KB window at D000:0000; mapping a page copies the page that
// leaves the window back to its store and the new one in, so the window
// holds what the mapping says.
class Ems {
 public:
  static constexpr uint16_t kFrameSegment = 0xD000;
  static constexpr uint32_t kPageBytes = 16384;
  static constexpr int kPhysicalPages = 4;
  static constexpr size_t kMaxHandles = 64;
  static constexpr size_t kSaveSlots = 16;
  static constexpr uint8_t kVersion = 0x32;

  Ems(Machine& m, const EmsSettings& s);
  Ems(const Ems&) = delete;
  Ems& operator=(const Ems&) = delete;

  // INT 67h, when there is a board.
  void install();
  bool present() const { return total_ > 0; }

  // Test switches: the next calls answer 82h (busy) and do nothing; or
  // calls of one function fail with a status.
  void answerBusy(int calls) { busyCalls_ = calls; }
  void failFunction(uint8_t function, uint8_t status, int calls = 1);

  uint16_t freePages() const { return uint16_t(free_.size()); }
  uint16_t totalPages() const { return total_; }
  // A logical page's bytes as they stand (the window's copy counts).
  std::vector<uint8_t> pageBytes(uint16_t handle, uint16_t logicalPage);

  void service(Registers& r);

 private:
  struct Mapping {
    uint16_t handle = 0, logical = 0;
  };
  using Frame = std::array<std::optional<Mapping>, kPhysicalPages>;

  uint8_t call(Registers& r);
  uint8_t allocate(Registers& r);
  uint8_t map(Registers& r);
  uint8_t release(uint16_t handle);
  void flush();
  void load(int physical);
  uint32_t frameAddress(int physical) const;

  Machine& m_;
  uint16_t total_;
  std::vector<std::vector<uint8_t>> store_;      // every page of the board
  std::vector<uint16_t> free_;                   // pages not allocated
  std::map<uint16_t, std::vector<uint16_t>> handles_;  // handle -> its pages in the store
  Frame frame_{};
  std::map<uint16_t, Frame> saved_;
  int busyCalls_ = 0;
  uint8_t failFunction_ = 0, failStatus_ = 0;
  int failCalls_ = 0;
};

}  // namespace machine
