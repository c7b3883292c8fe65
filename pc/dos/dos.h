#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "pc/dos/dos_console.h"
#include "pc/dos/dos_critical_error.h"
#include "pc/dos/dos_file_functions.h"
#include "pc/dos/dos_file_system.h"
#include "pc/dos/dos_handles.h"
#include "pc/dos/dos_memory.h"
#include "pc/dos/dos_settings.h"
#include "pc/abi/far_pointer.h"

namespace machine {

class Machine;
struct Registers;

// The simulated DOS: INT 21h and the interrupts DOS owns (20h, 22h-28h),
// installed as handlers in the vector table so that programs hook and chain
// them as they would on a PC.  DOS's own data (the InDOS count, the
// critical-error flag) lives at 0070:0000, the memory control blocks from
// 0100:0000 up to 640 KB (dos_memory_map.h).
class Dos {
 public:
  Dos(Machine& m, const DosSettings& settings);
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // Sets the vectors, the memory chain and the command interpreter's
  // process, which is current afterwards.
  void install();
  void setEmsPresent(bool present) { files_.setEmsPresent(present); }

  // The host starts a program as EXEC would: an environment block, a PSP
  // in the largest free block (which the program owns whole), the parent's
  // handles; the new process is current and its DTA is PSP:0080.  A
  // program that stays resident returns to its parent, and the next
  // loadProgram starts another program there: the interrupted program.
  // variables: set in its environment after COMSPEC and PATH, as
  // AUTOEXEC.BAT's SET lines would ("NAME=value").
  uint16_t loadProgram(std::string_view path = "C:\\VELDRIX.EXE", std::string_view commandTail = "",
                       const std::vector<std::string>& variables = {});

  // How a process ended (functions 31h, 4Ch, INT 20h, or an abort).
  struct Ending {
    uint16_t psp = 0;
    uint8_t code = 0;
    bool resident = false;
  };
  std::optional<Ending> lastEnding() const { return lastEnding_; }

  uint16_t shellPsp() const { return shellPsp_; }
  uint16_t currentPsp() const { return currentPsp_; }
  FarPtr dta() const { return dta_; }
  FarPtr inDosAddress() const;
  uint8_t inDosCount() const;
  // The handler DOS installed at INT 21h (the end of any chain of hooks).
  FarPtr entry() const { return entry_; }

  DosMemory& memory() { return memory_; }
  DosHandles& handles() { return handles_; }
  DosFileSystem& fileSystem() { return fs_; }
  DosConsole& console() { return console_; }
  const DosSettings& settings() const { return settings_; }

 private:
  void onInt21(Registers& r);
  void dispatch(Registers& r);
  void processCall(Registers& r);
  void codePage(Registers& r);
  void ioControl(Registers& r);
  // DOS's side of ending a process: vectors 22h-24h back from the PSP,
  // files closed and memory freed (or DX paragraphs kept when it stays
  // resident), the parent made current.
  void endProcess(uint8_t code, bool resident, uint16_t keepParagraphs);

  Machine& m_;
  DosSettings settings_;
  DosMemory memory_;
  DosHandles handles_;
  DosConsole console_;
  DosCriticalError critical_;
  DosFileSystem fs_;
  DosFileCalls files_;
  FarPtr entry_;
  uint16_t shellPsp_ = 0;
  uint16_t currentPsp_ = 0;
  FarPtr dta_;
  std::optional<Ending> lastEnding_;
  uint16_t returnCode_ = 0;  // function 4Dh: type in the high byte
  bool breakChecking_ = false;
};

}  // namespace machine
