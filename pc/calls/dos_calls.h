#pragma once
#include <cstdint>

#include "pc/abi/far_pointer.h"
#include "pc/abi/registers.h"

namespace machine { class Machine; }

// DOS's services as a program calls them: INT 21h through the machine's
// current vector table, so that every hook in front of DOS sees the call.
// Calls that can fail return the DOS error code (0 when done; a failure
// that names no code counts as 1).  Names and buffers are far pointers
// into the simulated memory, as DOS wants them.
namespace machine::dos {

// Any function: r goes in and comes back as DOS left it.
uint16_t call(Machine& m, Registers& r);

// --- process and memory
uint8_t majorVersion(Machine& m);                                          // 30h
uint16_t getPsp(Machine& m);                                               // 62h
void setPsp(Machine& m, uint16_t psp);                                     // 50h
uint16_t freeMemory(Machine& m, uint16_t segment);                         // 49h
uint16_t resizeMemory(Machine& m, uint16_t segment, uint16_t paragraphs);  // 4Ah
// Ends the current process (4Ch); DOS does not come back unless no
// DOS stands behind the vector.
void endProcess(Machine& m, uint8_t exitCode = 0);
// INT 20h, the terminate instruction a PSP starts with: ends whichever
// process is current without asking INT 21h.
void terminate(Machine& m);
// Ends it but keeps its first paragraphs in memory (31h).
void stayResident(Machine& m, uint16_t paragraphs, uint8_t exitCode = 0);
// The text up to '$' on standard output (09h).
void printString(Machine& m, FarPtr text);

// --- vectors and DOS's own state
FarPtr getVector(Machine& m, uint8_t n);                 // 35h
void setVector(Machine& m, uint8_t n, FarPtr handler);  // 25h
FarPtr getInDosAddress(Machine& m);                      // 34h
FarPtr getDta(Machine& m);                               // 2Fh
void setDta(Machine& m, FarPtr dta);                     // 1Ah

struct Date {
  uint16_t year = 0;
  uint8_t month = 0, day = 0, weekday = 0;
};
Date getDate(Machine& m);  // 2Ah
// The same question put straight to an entry of DOS's chain, past the
// hooks in front of it (a hook asking DOS from inside itself).
Date getDateFrom(Machine& m, FarPtr dosEntry);

// --- drives and directories
uint8_t currentDrive(Machine& m);              // 19h, 0 = A:
// The free bytes on a drive (0 the current one, 1 = A:), 0 for no such
// drive (36h).
uint32_t freeDiskBytes(Machine& m, uint8_t drive);
void selectDrive(Machine& m, uint8_t drive);  // 0Eh, 0 = A:
// The directory of a drive (0 the current one, 1 = A:) without drive and
// leading backslash, at into (64 bytes) (47h).
uint16_t currentDirectory(Machine& m, uint8_t drive, FarPtr into);
uint16_t changeDirectory(Machine& m, FarPtr path);  // 3Bh
// Disk reset (0Dh): DOS forgets what it kept of the disks (here, the
// directories it read), as after another program had them.
void diskReset(Machine& m);
// The full name DOS resolves a path to, drive and all, at into (128
// bytes) (60h).
uint16_t trueName(Machine& m, FarPtr path, FarPtr into);

// --- files
constexpr uint8_t kReadAccess = 0, kWriteAccess = 1, kReadWriteAccess = 2;
uint16_t createFile(Machine& m, FarPtr name, uint16_t& handle);                // 3Ch, no attributes
uint16_t openFile(Machine& m, FarPtr name, uint8_t access, uint16_t& handle);  // 3Dh
uint16_t closeFile(Machine& m, uint16_t handle);                               // 3Eh
uint16_t readFile(Machine& m, uint16_t handle, FarPtr into, uint16_t bytes, uint16_t& done);    // 3Fh
uint16_t writeFile(Machine& m, uint16_t handle, FarPtr from, uint16_t bytes, uint16_t& done);   // 40h
uint16_t deleteFile(Machine& m, FarPtr name);                                                   // 41h
uint16_t seekToEnd(Machine& m, uint16_t handle);                                                // 42h, AL 2
// The same, with the new position (the file's length) in length.
uint16_t seekToEnd(Machine& m, uint16_t handle, uint32_t& length);
uint16_t seekTo(Machine& m, uint16_t handle, uint32_t offset);                                  // 42h, AL 0
uint16_t seekToStart(Machine& m, uint16_t handle);                                              // 42h, AL 0
// 6601h: the active code page (BX) and the system's (DX).
uint16_t globalCodePage(Machine& m, uint16_t& active, uint16_t& system);
uint16_t rename(Machine& m, FarPtr from, FarPtr to);                                            // 56h
// What a handle reaches (44h, AL 00h): the device information word
// (pc/abi/device_information.h), devinfo::kDevice set for a character device.
uint16_t deviceInformation(Machine& m, uint16_t handle, uint16_t& information);
// A device's input status (44h, AL 07h): FFh ready.
uint16_t inputStatus(Machine& m, uint16_t handle, uint8_t& status);
// Find first (4Eh) and next (4Fh) into the current DTA.
uint16_t findFirst(Machine& m, FarPtr pattern, uint16_t attributes);
uint16_t findNext(Machine& m);

}  // namespace machine::dos
