#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/data_segment_layout.h"
#include "core/fixed_string.h"

namespace core { struct Program; }

namespace files {

// The calendar's files that are the user's own: made in the user's data
// folder when no /D= names a data directory.
constexpr const char* kAppointmentFileName = "VX-APPT.CAL";
constexpr const char* kHolidayFileName = "vx-holid.ays";

// Where the viewers (and the other tools' data files) are looked for
// first: the directory named with /D=, else the current directory.
struct DataDirectory {
  static constexpr core::Place kPlace = core::Place::dataDirectory;
  // "" (the current directory) or a path ending in "\"; set by /D=.
  core::FixedString<128> dir;
  bool chosen = false;
};

DataDirectory& dataDirectoryRecord(core::Program& p);
// The /D= directory, or "" (the current directory).
std::string dataDirectory(core::Program& p);

// Where the program's own data files are installed, given the directory
// of the program ("C:\\USR\\BIN\\"): the share folder beside its bin
// folder, then the program's directory itself.
std::vector<std::string> shippedDataDirectories(const std::string& programDir);

// The user's own data folder (as the host gave it, a DOS path ending in
// "\"), "" when there is none.
std::string userDataDirectory(core::Program& p);
// Where a data file not found in the data directory is looked for next,
// in order: the user's own folder, then the shipped copies.
std::vector<std::string> fallbackDataDirectories(core::Program& p);

// A plain name (no drive, no path) as it stands when it exists, else the
// first copy in the fallbackDataDirectories; any other path unchanged.
std::string withFallback(core::Program& p, std::string_view name);

enum class LookupOutcome { Found, Cancelled };

// Looks for dataFileName in dataFileDir, asking "Enter drive\path for "
// until the file is found (existing and not empty) or the user gives up
// with Escape.  Before the first question, a plain name (no drive, no
// path) is also looked for in the fallbackDataDirectories, whatever
// directory was tried first; when that directory is one of them (a key
// file found there names its files), the data directory and then all of
// them in order are tried first.  A name with a drive or a path is tried as
// it stands.  A
// failure of the look (a path that does not exist) is reported and ends
// the search as cancelled.  On Found, dataFileDir holds the directory.
// Looking never creates a file.
LookupOutcome LocateDataFile(core::Program& p, std::string_view dataFileName, std::string& dataFileDir);

}  // namespace files
