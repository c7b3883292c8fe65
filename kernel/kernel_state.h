#pragma once
#include <cstdint>

#include "pc/abi/far_pointer.h"
#include "pc/abi/registers.h"
#include "pc/hardware/vector_table.h"

namespace kernel {

// Where the kernel stands between the two worlds.
enum class KernelPhase : uint8_t {
  NotInstalled,  // after start-up
  Asleep,        // hooks active, program image away
  Pending,       // a wake reason waits for DOS to be safe
  PoppingUp,
  Awake,         // the program logic runs on its own vector table
  PoppingDown,
};

enum class SwapMedium : uint8_t { None, Ems, Disk };

// Bits of KernelState::alarmBits.
namespace alarm {
constexpr uint8_t kArmed = 0x01;
constexpr uint8_t kDateReached = 0x02;
constexpr uint8_t kFired = 0x04;
constexpr uint8_t kDatePassed = 0x08;
}  // namespace alarm

// Bits of KernelState::midnightBits.
namespace midnight {
constexpr uint8_t kSeen = 0x01;
constexpr uint8_t kDateRefreshPending = 0x02;
}  // namespace midnight

// The program logic's registers at its last Activate call.
struct ProgramRegisters {
  uint16_t ds = 0, es = 0, bp = 0, ss = 0, sp = 0;
};

// Everything the kernel knows, as one plain record in the resident part of
// the program's memory block (it must stay in conventional memory while
// the rest of the image is swapped away).
struct KernelState {
  static constexpr int kFileNameBytes = 72;

  KernelPhase phase = KernelPhase::NotInstalled;
  uint8_t installed = 0;

  // Start-up.
  uint16_t ownPsp = 0;
  uint8_t dosMajor = 0;
  uint16_t fullParagraphs = 0;

  // Hot key and wake-up.
  uint16_t hotKeyScan = 0;
  uint16_t hotKeyShift = 0;
  uint16_t savedHotKeyScan = 0;
  uint16_t savedHotKeyShift = 0;
  uint8_t popupRequested = 0;
  uint8_t wakeReason = 0;
  uint16_t quietTicks = 0;
  uint8_t dosWaitTicks = 0;
  uint16_t dosBusy = 0;
  uint8_t diskBusy = 0;
  uint8_t fromIdle = 0;

  // The alarm clock.
  uint8_t alarmBits = 0;
  uint16_t watchMinutes = 0;
  uint16_t watchMonth = 0;
  uint16_t watchDay = 0;
  uint8_t midnightBits = 0;

  uint8_t retraceFree = 0;
  machine::FarPtr indosAddress;
  uint16_t criticalError = 0;

  // The two contexts.
  ProgramRegisters programContext;
  machine::Registers interruptedContext;
  uint16_t interruptedPsp = 0;
  machine::FarPtr interruptedDta;
  uint8_t savedPicMask = 0;

  machine::VectorTableImage startVectors;
  machine::VectorTableImage programVectors;
  machine::VectorTableImage interruptedVectors;
  machine::FarPtr dosEntry;

  // The interrupted program's screen.
  uint8_t videoMode = 0;
  uint8_t videoPage = 0;
  uint16_t cursorShape = 0;
  uint16_t cursorPosition = 0;
  uint16_t videoSegment = 0;
  uint16_t crtStatusPort = 0;
  uint16_t pageOffset = 0;
  uint16_t screenWords = 0;
  uint16_t screenBuffer = 0;

  // Previous handlers, for chaining.
  machine::FarPtr previousInt8, previousInt9, previousInt13, previousInt21;
  machine::FarPtr previousInt25, previousInt26, previousInt28;

  // The awake program's memory reserve.
  uint16_t reserveAvailable = 0;
  uint16_t reserveUsed = 0;
  uint16_t reserveTop = 0;

  // Swapping.
  SwapMedium swapMedium = SwapMedium::None;
  uint8_t noEms = 0;
  uint16_t emsFrame = 0;
  uint16_t emsFreePages = 0;
  uint16_t emsHandle = 0;
  uint16_t emsPages = 0;
  uint16_t regionStart = 0;
  uint16_t regionParagraphs = 0;
  uint16_t diskPieces = 0;
  uint16_t diskRemainder = 0;
  char imageFileName[kFileNameBytes] = {};
  char memoryFileName[kFileNameBytes] = {};
  uint16_t residentParagraphs = 0;
  // Set by a fatal swap error, so that the host can tell that end from
  // the interrupted program's own.
  uint8_t swapFailed = 0;
  // Where the program's image is whole: 1 in the region (awake, or a disk
  // exchange that has not yet overwritten it), 0 in the image file.
  uint8_t imageInRegion = 1;
};

}  // namespace kernel
