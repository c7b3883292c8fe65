/*
 * Wraps the DOS services in typed functions over a register set. Most requests load their
 * registers and go through call, which raises INT 21h and reduces the carry flag and AX to one
 * error code, where 0 means success. Ending through INT 20h and asking a given DOS entry for the
 * date are the two that go another way. Functions that return an error code fill their output
 * arguments only from a successful call; on failure some set them to 0 and others leave them
 * alone, so check the code first.
 */
#include "pc/calls/dos_calls.h"

#include "pc/hardware/machine.h"

namespace machine::dos {

namespace {

constexpr uint8_t kTerminateInterrupt = 0x20;
constexpr uint8_t kDosInterrupt = 0x21;

// Function numbers (AH).
constexpr uint8_t kPrintString = 0x09;
constexpr uint8_t kSelectDrive = 0x0E;
constexpr uint8_t kCurrentDrive = 0x19;
constexpr uint8_t kFreeSpace = 0x36;
constexpr uint8_t kSetDta = 0x1A;
constexpr uint8_t kSetVector = 0x25;
constexpr uint8_t kGetDate = 0x2A;
constexpr uint8_t kGetDta = 0x2F;
constexpr uint8_t kVersion = 0x30;
constexpr uint8_t kStayResident = 0x31;
constexpr uint8_t kInDosAddress = 0x34;
constexpr uint8_t kGetVector = 0x35;
constexpr uint8_t kChangeDirectory = 0x3B;
constexpr uint8_t kCreate = 0x3C;
constexpr uint8_t kOpen = 0x3D;
constexpr uint8_t kClose = 0x3E;
constexpr uint8_t kRead = 0x3F;
constexpr uint8_t kWrite = 0x40;
constexpr uint8_t kDelete = 0x41;
constexpr uint8_t kSeek = 0x42;
constexpr uint8_t kIoControl = 0x44;
constexpr uint8_t kCurrentDirectory = 0x47;
constexpr uint8_t kFreeMemory = 0x49;
constexpr uint8_t kResizeMemory = 0x4A;
constexpr uint8_t kEndProcess = 0x4C;
constexpr uint8_t kFindFirst = 0x4E;
constexpr uint8_t kFindNext = 0x4F;
constexpr uint8_t kSetPsp = 0x50;
constexpr uint8_t kDiskReset = 0x0D;
constexpr uint8_t kRename = 0x56;
constexpr uint8_t kTrueName = 0x60;
constexpr uint8_t kGetPsp = 0x62;

constexpr uint8_t kFromStart = 0, kFromEnd = 2;
constexpr uint8_t kCodePage = 0x66, kGetGlobalCodePage = 0x01;
constexpr uint8_t kDeviceInformation = 0x00, kInputStatus = 0x07;

// The other registers keep the values a new Registers has; a call that needs more sets them
// itself.
Registers function(uint8_t ah, uint8_t al = 0) {
  Registers r;
  r.setAh(ah);
  r.setAl(al);
  return r;
}

// Passes the address in DS:DX and leaves AL at 0, so a caller that needs AL must set it
// afterwards, as setVector and openWith do.
Registers withPointer(uint8_t ah, FarPtr p) {
  Registers r = function(ah);
  r.ds = p.segment;
  r.dx = p.offset;
  return r;
}

// DOS returns the year in CX, month in DH, day in DL and weekday in AL.
Date dateOf(const Registers& r) { return Date{r.cx, r.dh(), r.dl(), r.al()}; }

uint16_t transfer(Machine& m, uint8_t ah, uint16_t handle, FarPtr buffer, uint16_t bytes, uint16_t& done) {
  Registers r = withPointer(ah, buffer);
  r.bx = handle;
  r.cx = bytes;
  uint16_t e = call(m, r);
  // On failure AX holds an error code, not a count, so done becomes 0. On success done can be less
  // than bytes, as at the end of a file, and callers must compare the two.
  done = e ? 0 : r.ax;
  return e;
}

uint16_t openWith(Machine& m, uint8_t ah, uint8_t access, FarPtr name, uint16_t& handle) {
  Registers r = withPointer(ah, name);
  r.setAl(access);
  // Create reads CX as the file's attributes, so 0 makes an ordinary file.
  r.cx = 0;
  uint16_t e = call(m, r);
  // On failure handle keeps the caller's value, since AX then holds the error.
  if (!e) handle = r.ax;
  return e;
}

}  // namespace

// r is changed in place, so callers read their results from it afterwards. Carry set with AX 5
// gives 5; carry set with AX 0 gives 1, so that a failure can't look like success. With carry
// clear, AX is left for the caller and the result is 0.
uint16_t call(Machine& m, Registers& r) {
  m.interrupt(kDosInterrupt, r);
  return r.carry() ? (r.ax ? r.ax : uint16_t(1)) : 0;
}

uint8_t majorVersion(Machine& m) {
  Registers r = function(kVersion);
  call(m, r);
  // AL is the major number; the minor one, in AH, is ignored.
  return r.al();
}

uint16_t getPsp(Machine& m) {
  Registers r = function(kGetPsp);
  call(m, r);
  return r.bx;
}

void diskReset(Machine& m) {
  Registers r = function(kDiskReset);
  call(m, r);
}

void setPsp(Machine& m, uint16_t psp) {
  Registers r = function(kSetPsp);
  r.bx = psp;
  call(m, r);
}

uint16_t freeMemory(Machine& m, uint16_t segment) {
  Registers r = function(kFreeMemory);
  r.es = segment;
  return call(m, r);
}

// The size is in paragraphs of 16 bytes: 100h paragraphs are 4096 bytes.
uint16_t resizeMemory(Machine& m, uint16_t segment, uint16_t paragraphs) {
  Registers r = function(kResizeMemory);
  r.es = segment;
  r.bx = paragraphs;
  return call(m, r);
}

void endProcess(Machine& m, uint8_t exitCode) {
  Registers r = function(kEndProcess, exitCode);
  call(m, r);
}

void terminate(Machine& m) {
  Registers r;
  m.interrupt(kTerminateInterrupt, r);
}

// paragraphs is the amount of memory the program keeps, counted from its PSP.
void stayResident(Machine& m, uint16_t paragraphs, uint8_t exitCode) {
  Registers r = function(kStayResident, exitCode);
  r.dx = paragraphs;
  call(m, r);
}

void printString(Machine& m, FarPtr text) {
  Registers r = withPointer(kPrintString, text);
  call(m, r);
}

FarPtr getVector(Machine& m, uint8_t n) {
  Registers r = function(kGetVector, n);
  call(m, r);
  // The address comes back in ES:BX, although setVector passes one in DS:DX.
  return FarPtr{r.bx, r.es};
}

void setVector(Machine& m, uint8_t n, FarPtr handler) {
  Registers r = withPointer(kSetVector, handler);
  r.setAl(n);
  call(m, r);
}

FarPtr getInDosAddress(Machine& m) {
  Registers r = function(kInDosAddress);
  call(m, r);
  return FarPtr{r.bx, r.es};
}

FarPtr getDta(Machine& m) {
  Registers r = function(kGetDta);
  call(m, r);
  return FarPtr{r.bx, r.es};
}

void setDta(Machine& m, FarPtr dta) {
  Registers r = withPointer(kSetDta, dta);
  call(m, r);
}

Date getDate(Machine& m) {
  Registers r = function(kGetDate);
  call(m, r);
  return dateOf(r);
}

Date getDateFrom(Machine& m, FarPtr dosEntry) {
  Registers r = function(kGetDate);
  // Calls the given entry directly instead of through the INT 21h vector, so handlers hooked in
  // front of that entry don't see the request.
  m.callFar(dosEntry, r);
  return dateOf(r);
}

uint8_t currentDrive(Machine& m) {
  Registers r = function(kCurrentDrive);
  call(m, r);
  return r.al();
}

uint32_t freeDiskBytes(Machine& m, uint8_t drive) {
  Registers r = function(kFreeSpace);
  r.setDl(drive);
  call(m, r);
  // FFFFh in AX marks an invalid drive, which is reported as no free space, so callers can't tell
  // it from a full disk.
  if (r.ax == 0xFFFF) return 0;
  // Sectors per cluster times free clusters times bytes per sector: 4 * 1000 * 512 is 2048000. The
  // cast comes first so that the product is formed in 32 bits.
  return uint32_t(r.ax) * r.bx * r.cx;
}

void selectDrive(Machine& m, uint8_t drive) {
  Registers r = function(kSelectDrive);
  // Here 0 is drive A, as in currentDrive; freeDiskBytes and currentDirectory count from 1 for A
  // and take 0 as the current drive.
  r.setDl(drive);
  call(m, r);
}

uint16_t currentDirectory(Machine& m, uint8_t drive, FarPtr into) {
  Registers r = function(kCurrentDirectory);
  r.setDl(drive);
  r.ds = into.segment;
  r.si = into.offset;
  return call(m, r);
}

uint16_t changeDirectory(Machine& m, FarPtr path) {
  Registers r = withPointer(kChangeDirectory, path);
  return call(m, r);
}

// Source in DS:SI, result in ES:DI; the buffer at into must have room for the full path.
uint16_t trueName(Machine& m, FarPtr path, FarPtr into) {
  Registers r = function(kTrueName);
  r.ds = path.segment;
  r.si = path.offset;
  r.es = into.segment;
  r.di = into.offset;
  return call(m, r);
}

uint16_t createFile(Machine& m, FarPtr name, uint16_t& handle) { return openWith(m, kCreate, 0, name, handle); }

uint16_t openFile(Machine& m, FarPtr name, uint8_t access, uint16_t& handle) {
  return openWith(m, kOpen, access, name, handle);
}

uint16_t closeFile(Machine& m, uint16_t handle) {
  Registers r = function(kClose);
  r.bx = handle;
  return call(m, r);
}

uint16_t readFile(Machine& m, uint16_t handle, FarPtr into, uint16_t bytes, uint16_t& done) {
  return transfer(m, kRead, handle, into, bytes, done);
}

uint16_t writeFile(Machine& m, uint16_t handle, FarPtr from, uint16_t bytes, uint16_t& done) {
  return transfer(m, kWrite, handle, from, bytes, done);
}

uint16_t deleteFile(Machine& m, FarPtr name) {
  Registers r = withPointer(kDelete, name);
  return call(m, r);
}

uint16_t seekToEnd(Machine& m, uint16_t handle) {
  uint32_t length = 0;
  return seekToEnd(m, handle, length);
}

uint16_t seekToEnd(Machine& m, uint16_t handle, uint32_t& length) {
  // CX and DX are left as a new Registers has them, for an offset of zero from the end.
  Registers r = function(kSeek, kFromEnd);
  r.bx = handle;
  if (uint16_t e = call(m, r)) return e;
  // The new position from the start comes back in DX:AX and equals the length: DX 1 and AX 2 give
  // 65538. On an error length is left alone.
  length = uint32_t(r.dx) << 16 | r.ax;
  return 0;
}

uint16_t seekTo(Machine& m, uint16_t handle, uint32_t offset) {
  Registers r = function(kSeek, kFromStart);
  r.bx = handle;
  // The reverse split: offset 65538 goes out as CX 1 and DX 2.
  r.cx = uint16_t(offset >> 16);
  r.dx = uint16_t(offset);
  return call(m, r);
}

uint16_t seekToStart(Machine& m, uint16_t handle) { return seekTo(m, handle, 0); }

uint16_t globalCodePage(Machine& m, uint16_t& active, uint16_t& system) {
  Registers r = function(kCodePage, kGetGlobalCodePage);
  if (uint16_t e = call(m, r)) return e;
  active = r.bx;
  system = r.dx;
  return 0;
}

uint16_t rename(Machine& m, FarPtr from, FarPtr to) {
  Registers r = withPointer(kRename, from);
  // The new name goes in ES:DI, because DS:DX already holds the old one.
  r.es = to.segment;
  r.di = to.offset;
  return call(m, r);
}

uint16_t deviceInformation(Machine& m, uint16_t handle, uint16_t& information) {
  Registers r = function(kIoControl, kDeviceInformation);
  r.bx = handle;
  uint16_t e = call(m, r);
  // Set to 0 on failure, so no stale device bits reach the caller.
  information = e ? 0 : r.dx;
  return e;
}

uint16_t inputStatus(Machine& m, uint16_t handle, uint8_t& status) {
  Registers r = function(kIoControl, kInputStatus);
  r.bx = handle;
  uint16_t e = call(m, r);
  status = e ? 0 : r.al();
  return e;
}

uint16_t findFirst(Machine& m, FarPtr pattern, uint16_t attributes) {
  Registers r = withPointer(kFindFirst, pattern);
  r.cx = attributes;
  return call(m, r);
}

// Takes no pattern: DOS continues from the search record that findFirst left in the DTA, so the
// same DTA must be set and its contents unchanged between the calls.
uint16_t findNext(Machine& m) {
  Registers r = function(kFindNext);
  return call(m, r);
}

}  // namespace machine::dos
