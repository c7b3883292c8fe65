#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "charset/text_setting.h"

namespace machine {

// The simulated DOS's CONFIG.SYS.  A PC built from the environment
// (PcSettings::fromEnvironment) reads these variables:
//
//   VELDRIX_DOS_VERSION=3.30      the version function 30h reports (default 5.00)
//   VELDRIX_DRIVE_D=/some/dir     drive D: is that host directory; any letter
//                                 A-Z; VELDRIX_DRIVE_C replaces the default
//                                 C: = /; a trailing ",ro" makes it read-only
//   VELDRIX_EMS_PAGES=64          free 16 KB expanded memory pages; 0 = no EMS
//   VELDRIX_TEXT=auto|utf-8|cp437 the form of the host's text files, reported
//                                 as the code page (charset/text_setting.h)
//
// and, read by the program's start (clock_setting.h):
//
//   VELDRIX_CLOCK="1989-03-15 14:29:50"  the PC's clock starts there, then runs on
//
// The current drive and directory start at the host's working directory
// when a drive holds it, else at the root of C: (or the first drive).
struct DriveSetting {
  DriveSetting() = default;
  DriveSetting(char driveLetter, std::string directory)
      : letter(driveLetter), hostDirectory(std::move(directory)) {}

  char letter = 'C';
  std::string hostDirectory = "/";
  // Test settings: every write is refused as by a write-protected disk
  // (INT 24h code 0); every access fails as by an empty drive (code 2);
  // the disk fills up after this many more bytes are written.
  bool readOnly = false;
  bool notReady = false;
  std::optional<uint64_t> fullAfterBytes;
  // The host directory need not exist yet: it is made (with its parents,
  // mode 0700, as a private folder of the user's) when the first file is
  // created on the drive.
  bool madeOnFirstWrite = false;
  // New 8.3 names are made as typed, not in lower case: the program's own
  // data files keep the spelling of the shipped ones ("VELDRIX.KEY",
  // "vx-holid.ays").
  bool namesAsTyped = false;
};

struct DosSettings {
  uint8_t versionMajor = 5;
  uint8_t versionMinor = 0;
  std::vector<DriveSetting> drives = {DriveSetting{}};
  // Where the current drive and directory start; empty: the host's
  // working directory.
  std::string startDirectory;
  // Built by hand (tests): UTF-8 files read as such, new texts PC bytes,
  // whatever the locale.
  charset::TextSetting text;

  using Lookup = std::function<const char*(const char*)>;
  static DosSettings fromEnvironment(const Lookup& getenv);
};

}  // namespace machine
