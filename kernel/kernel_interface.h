#pragma once
#include <cstdint>

#include "core/data_segment_layout.h"
#include "core/fixed_string.h"
#include "pc/abi/far_pointer.h"

namespace core { struct Program; }

namespace kernel {

// The program logic's only way to the resident kernel: three entries,
// reached by far calls, with their variables passed by reference (DS:BX
// of the call names a record in the program's data segment).
//
//   kernelCall   Activate (0): the first call installs the program as a
//                pop-up and returns at the first wake-up; every later call
//                pops down and returns at the next wake-up.
//                UseDiskSwap (7): disk swapping in a directory, before the
//                installation only.
//   armAlarm     the one alarm the kernel watches while the program sleeps.
//   disarmAlarm  forget it.
//
// Order: before installation UseDiskSwap (at most once), armAlarm and
// disarmAlarm; then Activate; while awake armAlarm and disarmAlarm, then
// Activate again, for the life of the resident program.

// The four variables of kernelCall; in and out as the table says:
//
//              Activate, first call    Activate, at wake-up     UseDiskSwap
//   function   0                       unchanged                7
//   arg1       hot-key scan code       video mode at pop-up     -
//   arg2       hot-key shift mask      WakeReason               offset of the directory text
//   result     100: no retrace wait    0 or 1 (DOS busy)        result code
struct KernelCallBlock {
  static constexpr core::Place kPlace = core::Place::kernelCallBlock;
  int16_t kernelFunction = 0;
  int16_t kernelArg1 = 0;
  int16_t kernelArg2 = 0;
  int16_t kernelResult = 0;
};

enum KernelFunction : int16_t { Activate = 0, UseDiskSwap = 7 };

// kernelArg2 after a wake-up.
enum class WakeReason : int16_t { None = 0, HotKey = 6, Alarm = 7, ExternalRequest = 8 };

// kernelResult.
namespace result {
constexpr int16_t kOk = 0;
constexpr int16_t kAwake = 0;             // DOS may be used
constexpr int16_t kAwakeDosBusy = 1;      // every DOS service is refused until the next pop-down
constexpr int16_t kNoMemory = 2;          // DOS refused the resident size; not installed
constexpr int16_t kDosTooOld = 4;         // UseDiskSwap under DOS before 3.0
constexpr int16_t kNothingToWakeOn = 8;   // no hot key and no alarm; not installed
constexpr int16_t kNoSwapFile = 10;       // no free SRnn name, or a create failed
constexpr int16_t kSwapDirectoryTooLong = 11;
constexpr int16_t kNotOffered = -1;       // 65535: unknown function, UseDiskSwap too late
}  // namespace result

// The screen-copy option of the first Activate (kernelResult).
constexpr int16_t kNoRetraceWait = 100;

// armAlarm's arguments.  No year: the kernel compares month and day.
struct AlarmSetting {
  static constexpr core::Place kPlace = core::Place::alarmSetting;
  int16_t month = 0;   // 1-12
  int16_t day = 0;     // 1-31
  int16_t hour = 0;    // 0-23
  int16_t minute = 0;  // 0-59
};

// Where the kernel's entries are, written into the data segment by the
// kernel's start-up before the program logic runs.  A program started
// without the kernel finds them empty, and the calls do nothing.
struct KernelEntries {
  static constexpr core::Place kPlace = core::Place::kernelEntries;
  machine::FarPtr call;
  machine::FarPtr arm;
  machine::FarPtr disarm;
};

// With the block that stands in the program's data segment.
void kernelCall(core::Program& p);
// With any block that lies in the data segment.
void kernelCall(core::Program& p, KernelCallBlock& block);
void armAlarm(core::Program& p, const AlarmSetting& alarm);
void disarmAlarm(core::Program& p);

// The offset of an object of the data segment, as kernelArg2 of
// UseDiskSwap wants it for the directory text (a core::FixedString:
// length byte, then the characters).
uint16_t dataSegmentOffset(core::Program& p, const void* object);

// The directory text handed to UseDiskSwap, in a place of its own so the
// kernel's read of it by offset never meets another record's bytes.
struct SwapDirectoryText {
  static constexpr core::Place kPlace = core::Place::swapDirectory;
  core::FixedString<80> path;
};

}  // namespace kernel
