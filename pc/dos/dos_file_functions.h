#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "pc/dos/dos_drive_gate.h"
#include "pc/dos/dos_name_functions.h"
#include "pc/dos/dos_search.h"
#include "pc/abi/far_pointer.h"

namespace machine {

class DosConsole;
class DosCriticalError;
class DosFileSystem;
class DosHandles;
class Machine;
struct OpenFile;
struct Registers;

// The file and directory functions of INT 21h: handles (3Ch-3Fh, 40h,
// 42h, 44h, 57h, 5Bh), names (DosNameCalls) and searches (DosSearch).
// Every failure is the carry flag and a DOS error code in AX.
class DosFileCalls {
 public:
  DosFileCalls(Machine& m, DosHandles& handles, DosConsole& console, DosCriticalError& critical,
               DosFileSystem& fs);

  bool handles(uint8_t function) const;
  void call(Registers& r, uint16_t psp, FarPtr dta);
  void ioControl(Registers& r, uint16_t psp);

  void setEmsPresent(bool present) { emsPresent_ = present; }
  void setAbort(std::function<void()> abort) { gate_.setAbort(std::move(abort)); }

 private:
  // What of the directory listings the call may change: the names (every
  // directory kept is read again), or only what one open file's entry
  // says (its size and time: its own directory is read again, the others
  // keep their names), or nothing.
  enum class Change { None, OneFile, Names };
  Change changeOf(const Registers& r, uint16_t psp);
  uint16_t create(Registers& r, uint16_t psp, bool mustBeNew);
  uint16_t open(Registers& r, uint16_t psp);
  uint16_t read(Registers& r, OpenFile& f);
  uint16_t write(Registers& r, OpenFile& f);
  uint16_t seek(Registers& r, OpenFile& f);
  uint16_t stamp(Registers& r, OpenFile& f);
  uint16_t openDevice(Registers& r, uint16_t psp, uint8_t kind, uint8_t access);

  Machine& m_;
  DosHandles& handles_;
  DosConsole& console_;
  DosFileSystem& fs_;
  DosDriveGate gate_;
  DosNameCalls names_;
  DosSearch search_;
  bool emsPresent_ = false;
  std::string consoleInput_;  // the rest of a typed line, for the next read
};

}  // namespace machine
