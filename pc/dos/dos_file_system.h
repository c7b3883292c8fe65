#pragma once
#include "pc/dos/private_files.h"
#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

#include "pc/dos/dos_settings.h"

namespace machine {

// One directory entry as DOS shows it.
struct DosEntry {
  std::string hostName;
  std::string shortName;  // "README.TXT", "LONGNA~1.TXT"
  bool directory = false;
  uint8_t attributes = 0;
  uint32_t size = 0;
  uint16_t time = 0, date = 0;
  // False while only the name, the directory bit and the hidden bit are
  // known (a lazy listing); describeEntry fills in the rest.
  bool described = true;
};

// A DOS path looked up on its drive.
struct ResolvedPath {
  uint16_t error = 0;  // 3 when a directory on the way is missing
  uint8_t drive = 0;
  bool exists = false;
  bool directory = false;
  bool root = false;
  std::string hostPath;    // the entry, or where a new one would go
  std::string hostParent;  // the directory holding it
  std::string shortName;   // its DOS name (upper case)
  // Why a new entry of this name cannot be made (3 not a DOS name, 5 a
  // name the host should not be given), 0 when it can.
  uint16_t newNameError = 0;
};

namespace dosattr {
constexpr uint8_t kReadOnly = 0x01, kHidden = 0x02, kSystem = 0x04, kVolume = 0x08;
constexpr uint8_t kDirectory = 0x10, kArchive = 0x20;
}  // namespace dosattr

// Drive letters over host directories, with DOS's rules: names compared
// without case, 8.3 aliases for host names that do not fit (stable while
// the machine runs), dot-files hidden, new names in lower case, ".." held
// at a drive's root, and no way to a host path outside a drive (symbolic
// links that lead out are not shown and cannot be followed).
//
// Like a DOS drive layer it keeps what it read of a directory (names,
// aliases, attributes, sizes, times) and trusts it while the directory's
// modification time is unchanged, so that a path costs one stat per
// directory on the way, however many siblings there are.  A listing read
// before the directory's clock could show a second change is read again
// next time: within kUntrustedSeconds of a stamp of whole seconds (a file
// system that may keep one- or two-second stamps), within kFineTickMs of
// a stamp with a fraction (one whose stamps move with the kernel's tick,
// at most every few milliseconds; a folder that others keep changing, as
// /tmp, is then still trusted between their changes).  And
// forgetDirectories has every listing read again at its next use: our own
// writes call it, and so does DOS's disk reset, which the resident kernel
// issues at every pop-up (whatever ran meanwhile may have changed any
// file).  A directory read again that holds the same entries as before
// keeps its short names and indexes (they would come out the same): only
// what a stat says is read anew, so a lookup in a big folder after a write
// costs one directory read, not a new naming of every sibling.
class DosFileSystem {
 public:
  static constexpr size_t kDirectoryTextLimit = 64;  // what function 47h can return
  static constexpr const char* kTemporaryPrefix = ".veldrix-new-";

  explicit DosFileSystem(const DosSettings& s);

  // Finds the host directories and the starting drive and directory.
  void start();

  bool hasDrive(uint8_t drive) const;
  uint8_t currentDrive() const { return current_; }
  void setCurrentDrive(uint8_t drive);
  // The number of drive letters DOS reports (function 0Eh).
  uint8_t driveLetters() const;
  // "DIR\SUB" (no drive, no leading backslash; "" at the root).
  std::string currentDirectory(uint8_t drive) const;
  uint16_t changeDirectory(std::string_view path);

  ResolvedPath resolve(std::string_view path);
  // The entries of a host directory of a drive, in DOS names; "." and ".."
  // first when asked for (DOS shows them in every directory but the root).
  // A lazy listing leaves what needs a stat of each entry (read-only bit,
  // size, time) to describeEntry, so that a search that stops early costs
  // a stat only for what it returned.  With an 11-byte name template only
  // the names it matches are listed ("." and ".." still when asked for).
  std::vector<DosEntry> list(uint8_t drive, const std::string& hostDirectory, bool withDots, bool lazy = false,
                             std::string_view nameTemplate = {});
  // Completes an entry of a lazy listing; false when it has gone since.
  bool describeEntry(const std::string& hostDirectory, DosEntry& e);
  std::optional<DosEntry> describe(const std::string& hostPath, const std::string& shortName);
  // The DOS path ("C:\\DIR\\NAME.EXT") of a host file on one of the drives,
  // or nothing when no drive holds it or a part of it has no DOS name.
  std::optional<std::string> dosPathOf(const std::string& hostPath);
  // The DOS path of a host directory ("C:\\HOME\\U\\", ending in a
  // backslash) through the drive whose root holds it most closely, or
  // through a drive letter of its own when no drive reaches it with a
  // DOS path; nothing when it does not exist or no letter is free.
  std::optional<std::string> reachDirectory(const std::string& hostDirectory);
  // The DOS path of a host file that exists or is to be made: its
  // directory as reachDirectory gives it, then its DOS name, or for a new
  // file the name it will be made with (an 8.3 name in capitals, a long
  // name as typed); nothing when the directory cannot be reached or the
  // name cannot be made.
  std::optional<std::string> reachFile(const std::string& hostPath);
  // A drive letter of its own for a host directory ("D:\\"): like's
  // letter when it is free, else the first free one from D; like's other
  // settings (madeOnFirstWrite: the directory need not exist yet).
  // Nothing when no letter is free.
  std::optional<std::string> mapDrive(const std::string& hostDirectory, const DriveSetting& like);
  // Makes the host directory of a madeOnFirstWrite drive when it is not
  // there yet; 0, or the DOS error of a failure.
  uint16_t makeDriveDirectory(uint8_t drive);
  // Whether a host path is some drive's current directory.
  bool isCurrentDirectory(const std::string& hostPath);

  // The test settings of a drive (read-only, not ready, full after N bytes).
  DriveSetting* driveSetting(uint8_t drive);
  // The INT 24h code an access to the drive meets, if any.
  std::optional<uint8_t> deviceFault(uint8_t drive, bool writing) const;
  // How many of want bytes still fit on the drive; they are counted as used.
  uint64_t takeSpace(uint8_t drive, uint64_t want);
  // The bytes still free on the drive (the host folder's file system, or
  // the test setting when it is less).
  uint64_t freeBytes(uint8_t drive);

  // The batch and swap files' guard.
  PrivateFiles& privateFiles() { return privateFiles_; }

  // Every directory kept is read again at its next use.
  void forgetDirectories();
  // A file written where it stands: its directory is read again at its
  // next use; every other keeps its names, and asks the host again for
  // sizes and times (a link elsewhere may lead to the file).
  void forgetEntryOf(const std::string& hostPath);
  // How many times a host directory was read, for tests and benchmarks.
  uint64_t directoryReads() const { return directoryReads_; }
  // How many of those reads named the entries anew (the others found the
  // entries they had).
  uint64_t directoryNamings() const { return directoryNamings_; }
  static constexpr int kUntrustedSeconds = 2;
  static constexpr int kFineTickMs = 50;

  static uint16_t packedDate(time_t t);
  static uint16_t packedTime(time_t t);

 private:
  PrivateFiles privateFiles_;
  struct Name {
    std::string host, dos;
    bool directory = false;
    // What only a listing shows, read when one first asks for it.
    bool described = false;
    bool writable = true;
    uint64_t size = 0;
    time_t modified = 0;
  };
  // One host directory as read: its names in host-name order, indexed.
  struct Listing {
    int64_t modifiedNs = 0;
    dev_t device = 0;
    ino_t inode = 0;
    bool trusted = false;
    // Read again at the next use (forgetDirectories).
    bool stale = false;
    // The sizes and times read count while this is descriptions_.
    uint64_t descriptions = 0;
    std::vector<Name> names;
    // The names in the order the host directory gave them, by index.
    std::vector<size_t> readOrder;
    std::unordered_map<std::string, size_t> byDos, byHost, byLowerHost;
  };
  struct Drive {
    DriveSetting setting;
    std::string root;  // real path, no trailing "/" except for "/"
    bool present = false;
    std::vector<std::string> current;  // DOS names from the root
  };

  Drive* drive(uint8_t d);
  const Drive* drive(uint8_t d) const;
  Listing& names(const Drive& d, const std::string& hostDirectory);
  void read(const Drive& d, const std::string& hostDirectory, Listing& out);
  // What the host directory holds now, in the order it gives it; entries
  // that needed a stat to be named come described.
  std::vector<Name> readEntries(const Drive& d, const std::string& hostDirectory);
  DosEntry entryOf(const Name& n) const;
  std::optional<Name> lookup(const Drive& d, const std::string& hostDirectory, std::string_view part);
  bool insideDrive(const Drive& d, const std::string& realPath) const;
  void mapDriveOnto(const std::string& real, const DriveSetting& like);
  Drive* addDrive(const std::string& real, const DriveSetting& like);
  std::vector<std::string> dosPartsOf(Drive& d, const std::string& realPath);

  DosSettings settings_;
  std::vector<Drive> drives_;
  uint8_t current_ = 2;
  // The aliases given so far, per host directory.
  std::map<std::string, std::map<std::string, std::string>> aliases_;
  std::unordered_map<std::string, Listing> cache_;
  uint64_t directoryReads_ = 0;
  uint64_t descriptions_ = 0;
  uint64_t directoryNamings_ = 0;
};

std::string joinHostPath(const std::string& directory, const std::string& name);

}  // namespace machine
