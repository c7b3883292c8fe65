#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/data_segment_layout.h"
#include "core/fixed_string.h"

namespace core { struct Program; }

namespace errors {

// The one handler of every file, disk, directory and memory failure.
//
// How a failure travels:
//   1. The failing statement calls reportError(p, kind, step) (or
//      reportDosError with the DOS error code the platform returned).
//      Every open file is closed, the message is shown on row 25 and the
//      user presses a key.
//   2. reportError never returns: it throws ErrorUnwind, which unwinds the
//      failing code back to the step that owns the failure.
//   3. A step with a restart rule runs its body inside runStep(p, step, ...):
//      an ErrorUnwind for that same step starts the body again (for 5100 and
//      6510 with errorPending on, which the body finds first, turns off and
//      returns).  Unwinds of other steps pass through.
//   4. Everything else reaches runCommand (commands/run_command.h),
//      which wraps every command of the main loop: it runs the quit dialogue
//      (again, as long as the dialogue itself fails), or, after Escape (the
//      program went to sleep and woke again), simply goes back to the main
//      loop.
// A step owns a failure that happens in its own code up to the start of the
// next numbered step; called steps carry their own numbers.

// Error kinds by their numbers; a kind without a message of its own is
// shown by its number.
enum class ErrorKind : int16_t {
  OutOfMemory = 7,
  OutOfTextMemory = 14,
  BadFileNumber = 52,  // "Bad file name: " + the last data-file lookup
  FileNotFound = 53,   // loadFileName + " not found"
  DiskFull = 61,
  BadFileName = 64,
  WriteProtected = 70,
  DriveNotReady = 71,
  MediaError = 72,
  PathNotFound = 76,  // "Path not found: " + the last data-file lookup
};

// Step numbers.  Those with a restart rule are fixed; the others are ours.
namespace step {
constexpr int16_t kNextSection = 1601;      // reopen the source, skip to the next section
constexpr int16_t kSectionFile = 1610;      // create the section file
constexpr int16_t kLoadFile = 5100;         // open a file and read it into the buffer
constexpr int16_t kSaveText = 6000;         // write the text (the save step)
constexpr int16_t kSaveBlock = 6100;        // write the marked block
constexpr int16_t kCopyRest = 6500;         // copy the rest of a sectioned file
constexpr int16_t kLocateDataFile = 6510;   // data-file lookup, directory reading
constexpr int16_t kShowViewer = 6600;       // read a viewer file onto the screen
constexpr int16_t kReadKeyFile = 6700;      // read the assignments of a key file
constexpr int16_t kChangeDirectory = 7010;  // file manager: drive or directory
constexpr int16_t kMoveEntry = 7020;
constexpr int16_t kRenameEntry = 7030;
constexpr int16_t kDeleteEntry = 7040;
constexpr int16_t kStartProgram = 7050;    // file manager: the batch file of a long path
}  // namespace step

// What the report keeps between failures (a record of the data segment).
struct ErrorReportState {
  static constexpr core::Place kPlace = core::Place::errorReport;
  // On between a report and the restarted load or lookup step.
  bool errorPending = false;
  // The file being opened, for "<name> not found": set by the load, the key
  // file and the file manager before they open a file.
  core::FixedString<128> loadFileName;
  // The directory and name of the last data-file lookup, for the messages
  // of kinds 52 and 76.
  core::FixedString<128> lookupDir;
  core::FixedString<128> lookupName;
};

ErrorReportState& errorReportState(core::Program& p);

// Thrown by reportError once the user has answered.
struct ErrorUnwind {
  int16_t step = 0;
  ErrorKind kind{};
  // Escape: the program went to sleep; the failing command is abandoned.
  bool abandoned = false;
};

// The kind a DOS error code stands for (2 file not found, 3 path not
// found, 5 access denied, 15 invalid drive, 39 disk full, ...).
ErrorKind errorKindForDosError(uint16_t dosError);

// The row-25 text of a kind, as the report shows it.
std::string errorMessage(core::Program& p, ErrorKind kind, int16_t stepNumber);

// Closes every open file, shows the message, waits for a key; Escape sends
// the program to sleep.  Never returns (throws ErrorUnwind).
[[noreturn]] void reportError(core::Program& p, ErrorKind kind, int16_t stepNumber);
[[noreturn]] void reportDosError(core::Program& p, uint16_t dosError, int16_t stepNumber);

// Reads and clears errorPending: the first action of the restarted load
// step and of the data-file lookup.
bool takeErrorPending(core::Program& p);

// Runs body; a failure reported for `stepNumber` runs it again.
template <class Body>
void runStep([[maybe_unused]] core::Program& p, int16_t stepNumber, Body&& body) {
  for (;;) {
    try {
      body();
      return;
    } catch (const ErrorUnwind& u) {
      if (u.step != stepNumber || u.abandoned) throw;
    }
  }
}

}  // namespace errors
