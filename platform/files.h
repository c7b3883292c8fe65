#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "charset/text_setting.h"
#include "pc/abi/dos_errors.h"
#include "pc/abi/far_pointer.h"

namespace machine { class Machine; }

namespace platform {

// The DOS error codes the file operations return, by name.
namespace doserr = machine::doserr;

// One directory entry as find first and next give it.
struct FoundEntry {
  std::string name;  // "NOTES.TXT", "LONGNA~1.TXT", "SUB"
  uint8_t attributes = 0;
  uint32_t size = 0;
  uint16_t date = 0, time = 0;  // packed as in a DOS directory
};

// The file operations of the program logic, by DOS paths.  Every one is
// INT 21h through the current vector table, so a hook (the kernel's DOS
// filter while the program is awake) sees it.  Every operation returns 0
// or the DOS error code of the failure (2 file not found, 3 path not
// found, 5 access denied, 18 no more files, 19 write-protected, 21 not
// ready, 39 disk full...), for the error report to turn into its kinds.
//
// Buffers and the search's DTA must be in the simulated memory: the work
// area given by setWorkArea (kWorkAreaBytes, best a record of the data
// segment), else the last 128 bytes of the current PSP (its default DTA),
// which limit a transfer to 128 bytes (rename's two paths use the FCB
// areas below it as well).
class Files {
 public:
  static constexpr uint16_t kDiskFull = 39;
  static constexpr uint16_t kWorkAreaBytes = 0x0400;

  explicit Files(machine::Machine& m);

  void setWorkArea(machine::FarPtr area) { workArea_ = area; }

  // Handles.  Appending opens for writing at the end, creating a missing file.
  uint16_t openForReading(std::string_view path, uint16_t& handle);
  uint16_t create(std::string_view path, uint16_t& handle);
  uint16_t openForAppending(std::string_view path, uint16_t& handle);
  // Opens an existing file for writing at its end, which is at length.
  uint16_t openAtEnd(std::string_view path, uint16_t& handle, uint32_t& length);
  uint16_t read(uint16_t handle, uint8_t* into, uint16_t wanted, uint16_t& got);
  // One line without its end (CR LF, or CR alone); endOfFile when nothing
  // was left to read.  Other bytes, Ctrl-Z included, are the caller's.
  uint16_t readLine(uint16_t handle, std::string& line, bool& endOfFile);
  // A write that places fewer bytes than given is a full disk (39).
  uint16_t write(uint16_t handle, std::string_view bytes);
  uint16_t writeLine(uint16_t handle, std::string_view text);  // text, CR, LF
  uint16_t close(uint16_t handle);
  // The next read starts offset bytes into the file.
  uint16_t seekTo(uint16_t handle, uint32_t offset);
  // Cuts the file (open for writing) to length bytes.
  uint16_t cutTo(uint16_t handle, uint32_t length);

  // The form of the host's text files, from the code page DOS reports; a
  // DOS without code pages holds PC bytes only.
  charset::TextSetting textSetting();

  // A file (not a directory) and its length, without opening it.
  uint16_t length(std::string_view path, uint32_t& bytes);
  bool exists(std::string_view path);
  // Whether DOS takes the path for a character device (CON, NUL, AUX,
  // COM1, PRN, LPT1..., whatever the directory and extension).
  bool namesDevice(std::string_view path);
  uint16_t remove(std::string_view path);
  // The one DOS name of an existing file, however it was reached (another
  // spelling, an alias, a link).
  uint16_t trueName(std::string_view path, std::string& name);
  // Whether two paths reach one existing file.
  bool sameFile(std::string_view a, std::string_view b);
  // Renames or moves a file within its drive.
  uint16_t rename(std::string_view from, std::string_view to);

  uint8_t currentDrive();  // 0 = A:
  uint16_t selectDrive(uint8_t drive);
  // The directory of a drive (0 = A:) without drive and leading backslash.
  uint16_t currentDirectory(uint8_t drive, std::string& directory);
  uint16_t changeDirectory(std::string_view path);

  // A search by pattern and attribute mask, on a DTA of its own and with
  // a critical-error handler of its own that fails the call.
  uint16_t findFirst(std::string_view pattern, uint8_t attributes, FoundEntry& found);
  uint16_t findNext(FoundEntry& found);

 private:
  // Where each use puts its bytes.
  enum class Use { Path, TwoPaths, Search, Length, Data };
  struct Area {
    machine::FarPtr first, second;
    uint16_t firstBytes = 0, secondBytes = 0;
  };
  Area area(Use use);
  uint16_t putPath(machine::FarPtr at, uint16_t room, std::string_view path);
  template <class Call>
  uint16_t pathCall(std::string_view path, Call call);
  uint16_t openHandle(bool creating, uint8_t access, std::string_view path, uint16_t& handle);
  // The call made with Files' own critical-error handler, which fails
  // instead of asking the user; the caller's handler comes back after.
  template <class Call>
  uint16_t failingCriticalErrors(Call call);
  // Length: find first on a DTA of its own, so that a search under way
  // keeps its place.
  enum class Search { First, Next, Length };
  uint16_t search(Search kind, std::string_view pattern, uint8_t attributes, FoundEntry& found);
  uint16_t readChunk(uint16_t handle, std::string& into);

  machine::Machine& m_;
  machine::FarPtr workArea_;
  machine::FarPtr failHandler_;
  uint8_t criticalCode_ = 0;
  // Bytes read ahead by readLine, per handle.
  std::map<uint16_t, std::string> readAhead_;
};

}  // namespace platform
