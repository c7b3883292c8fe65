/*
 * Carries out the handle calls of INT 21h on host file descriptors. A call first works out what it
 * may change, drops the directory listings and read-ahead bytes that this could make wrong, and
 * then runs the function, whose nonzero result becomes AX with carry set. A path goes through the
 * device names, the drive gate and the file system's resolve before a host file is opened. Reads
 * and writes of files pass the gate again, so a device error reaches INT 24h before the host file
 * is touched. IOCTL comes in by its own entry and sets carry itself.
 */
#include "pc/dos/dos_file_functions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "pc/hardware/clock.h"
#include "pc/dos/dos_console.h"
#include "pc/dos/dos_devices.h"
#include "pc/abi/device_information.h"
#include "pc/abi/dos_errors.h"
#include "pc/dos/dos_file_system.h"
#include "pc/dos/dos_handles.h"
#include "pc/dos/dos_path.h"
#include "pc/dos/file_replacement.h"
#include "pc/hardware/machine.h"

namespace machine {

namespace {

constexpr size_t kPathBytes = 128;
constexpr uint8_t kConsoleLine = 128;
constexpr uint8_t kReady = 0xFF, kNotReady = 0x00;

uint16_t hostError(int e) { return e == ENOENT ? doserr::kFileNotFound : doserr::kAccessDenied; }

// Setting the host's time does not move this clock, so the age of a read-ahead cannot jump or turn
// negative.
int64_t monotonicMs() {
  timespec now {};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

// gate_ is declared before names_ and search_, so it is already built when they are handed it; the
// order of the members matters.
DosFileCalls::DosFileCalls(Machine& m, DosHandles& handles, DosConsole& console, DosCriticalError& critical,
                           DosFileSystem& fs)
    : m_(m), handles_(handles), console_(console), fs_(fs), gate_(critical, fs), names_(m.memory(), fs, gate_),
      search_(m.memory(), fs, gate_) {}

// Function 44h is not claimed here, as it is served by ioControl. Numbers outside this list are
// left to DosNameCalls to claim or refuse.
bool DosFileCalls::handles(uint8_t fn) const {
  switch (fn) {
    case 0x3C:
    case 0x3D:
    case 0x3E:
    case 0x3F:
    case 0x40:
    case 0x42:
    case 0x4E:
    case 0x4F:
    case 0x57:
    case 0x5B:
      return true;
    default:
      return DosNameCalls::handles(fn);
  }
}

// Judged before the function runs, so the answer is what the call may change, even if it then
// fails. BX is looked up for all functions, but f is used only by those that take a handle.
DosFileCalls::Change DosFileCalls::changeOf(const Registers& r, uint16_t psp) {
  OpenFile* f = handles_.get(psp, r.bx);
  const bool fileHandle = f && f->kind == DeviceKind::File;
  // A file written where it stands keeps its name; one written aside
  // takes it at the close.
  const bool inPlace = fileHandle && f->tempPath.empty() && f->backupPath.empty() && !f->createsNew;
  constexpr uint8_t kSet = 1;
  switch (r.ah()) {
    case 0x3C:  // create
    case 0x5B:  // create new
    case 0x39:  // make directory
    case 0x3A:  // remove directory
    case 0x41:  // delete
    case 0x56:  // rename
      return Change::Names;
    case 0x43:  // attributes
      return r.al() == kSet ? Change::Names : Change::None;
    case 0x57:  // time stamp
      if (r.al() != kSet || !fileHandle) return Change::None;
      return inPlace ? Change::OneFile : Change::Names;
    case 0x40:  // a write changes the size
      if (!fileHandle) return Change::None;
      return inPlace ? Change::OneFile : Change::Names;
    case 0x3E:  // closing a written file stamps it and puts it in place
      // A handle that was only read from leaves the listings as they are when it closes.
      if (!fileHandle || !(f->written || !f->tempPath.empty())) return Change::None;
      return inPlace ? Change::OneFile : Change::Names;
    default:
      return Change::None;
  }
}

void DosFileCalls::call(Registers& r, uint16_t psp, FarPtr dta) {
  uint16_t error = 0;
  r.setCarry(false);
  // Runs a function on the open file that BX names in the calling process; an unknown handle gives
  // the error without running it.
  auto withFile = [&](auto&& f) {
    OpenFile* file = handles_.get(psp, r.bx);
    return file ? f(*file) : doserr::kInvalidHandle;
  };
  const Change change = changeOf(r, psp);
  // A file made, removed, renamed or put in place: what was read ahead of
  // any may be another file's now.  Writes drop only their own file's.
  if (change != Change::None && r.ah() != 0x40) handles_.dropReadAheads();
  switch (change) {
    case Change::Names: fs_.forgetDirectories(); break;
    // OneFile is answered only for a handle that was found, so the pointer is not null. This has
    // to come before a close, while the handle still has its path.
    case Change::OneFile: fs_.forgetEntryOf(handles_.get(psp, r.bx)->hostPath); break;
    case Change::None: break;
  }
  switch (r.ah()) {
    case 0x3C: error = create(r, psp, false); break;
    case 0x5B: error = create(r, psp, true); break;
    case 0x3D: error = open(r, psp); break;
    case 0x3E: error = handles_.close(psp, r.bx); break;
    case 0x3F: error = withFile([&](OpenFile& f) { return read(r, f); }); break;
    case 0x40: error = withFile([&](OpenFile& f) { return write(r, f); }); break;
    case 0x42: error = withFile([&](OpenFile& f) { return seek(r, f); }); break;
    case 0x57: error = withFile([&](OpenFile& f) { return stamp(r, f); }); break;
    case 0x4E:
      error = search_.findFirst(m_.memory().readAsciiz(r.ds, r.dx, kPathBytes), uint8_t(r.cx), dta);
      break;
    case 0x4F: error = search_.findNext(dta); break;
    default: error = names_.call(r); break;
  }
  // On success AX keeps what the function put there, such as a handle or a byte count.
  if (error) {
    r.ax = error;
    r.setCarry(true);
  }
}

// A device needs no host file: the handle table gets only the kind and the access, and AX is set
// only when a handle was free.
uint16_t DosFileCalls::openDevice(Registers& r, uint16_t psp, uint8_t kind, uint8_t access) {
  OpenFile f;
  f.kind = DeviceKind(kind);
  f.access = access;
  uint16_t error = 0;
  uint16_t h = handles_.open(psp, f, error);
  if (!error) r.ax = h;
  return error;
}

// Tests the name, the read-only state and the drive before anything on the host is changed, so a
// refused create leaves an existing file whole.
uint16_t DosFileCalls::create(Registers& r, uint16_t psp, bool mustBeNew) {
  std::string path = m_.memory().readAsciiz(r.ds, r.dx, kPathBytes);
  // Device names are tried before the drive is checked, so a path such as Q:\NUL works even when
  // there is no drive Q.
  if (auto dev = deviceNamed(path, emsPresent_)) return openDevice(r, psp, uint8_t(*dev), 2);
  auto parsed = parseDosPath(path);
  // A path with no drive letter, or one that does not parse, is charged to the current drive;
  // resolve reports the bad path further down.
  uint8_t drive = parsed && parsed->drive >= 0 ? uint8_t(parsed->drive) : fs_.currentDrive();
  if (!fs_.hasDrive(drive)) return doserr::kPathNotFound;
  // Finding the name reads the directory, so the drive must answer first; else a drive that is not
  // ready would look like a wrong path and never reach INT 24h.
  if (uint16_t e = gate_.pass(drive, false, DosDriveGate::kAreaDirectory)) return e;
  ResolvedPath p = fs_.resolve(path);
  if (p.error) return p.error;
  if (p.root || p.directory) return doserr::kAccessDenied;
  if (p.exists && mustBeNew) return doserr::kFileExists;
  if (!p.exists && p.newNameError) return p.newNameError;
  struct stat old {};
  if (p.exists) {
    if (::stat(p.hostPath.c_str(), &old) != 0) return doserr::kAccessDenied;
    // The owner's write bit stands for DOS's read-only attribute, and a read-only file may not be
    // replaced.
    if (!(old.st_mode & S_IWUSR)) return doserr::kAccessDenied;
  }
  // The gate for writing comes after the name checks, so a create that fails anyway raises no
  // write-protect error.
  if (uint16_t e = gate_.pass(p.drive, true, DosDriveGate::kAreaDirectory)) return e;
  if (!p.exists)
    if (uint16_t e = fs_.makeDriveDirectory(p.drive)) return e;

  OpenFile f;
  f.kind = DeviceKind::File;
  f.access = 2;
  f.drive = p.drive;
  f.hostPath = p.hostPath;
  const bool isPrivate = PrivateFiles::isPrivateName(p.hostPath);
  if (isPrivate && p.exists && !fs_.privateFiles().mayReplace(p.hostPath)) return doserr::kAccessDenied;
  // The read-only bit of CX counts only for a file that is new; a replaced one starts without it
  // being passed on.
  if (uint16_t e = p.exists ? (isPrivate ? startReplacingPrivately(p.hostPath, f) : startReplacing(p.hostPath, f))
                            : startCreating(p.hostPath, p.hostParent, r.cx & dosattr::kReadOnly, f))
    return e;
  if (isPrivate) f.privateFiles = &fs_.privateFiles();
  uint16_t error = 0;
  // f is moved into the handle table, so this copy holds the descriptor and paths needed to undo
  // the work when no handle is free.
  OpenFile kept = f;
  uint16_t h = handles_.open(psp, std::move(f), error);
  if (error) {
    // No handle for it: as if it had never been asked for.
    ::close(kept.fd);
    // The descriptor is closed by now, and its number could soon belong to another file, so the
    // copy must not carry it on.
    kept.fd = -1;
    finishReplacing(kept, false);
    return error;
  }
  r.ax = h;
  return 0;
}

uint16_t DosFileCalls::open(Registers& r, uint16_t psp) {
  // Only the low three bits are the access; the sharing and inheritance bits above are ignored, so
  // AL = 42h opens for reading and writing.
  uint8_t access = r.al() & 0x07;
  if (access > 2) return doserr::kInvalidAccessCode;
  std::string path = m_.memory().readAsciiz(r.ds, r.dx, kPathBytes);
  if (auto dev = deviceNamed(path, emsPresent_)) return openDevice(r, psp, uint8_t(*dev), access);
  auto parsed = parseDosPath(path);
  uint8_t drive = parsed && parsed->drive >= 0 ? uint8_t(parsed->drive) : fs_.currentDrive();
  if (!fs_.hasDrive(drive)) return doserr::kPathNotFound;
  if (uint16_t e = gate_.pass(drive, false, DosDriveGate::kAreaDirectory)) return e;
  ResolvedPath p = fs_.resolve(path);
  if (p.error) return p.error;
  if (!p.exists) return doserr::kFileNotFound;
  if (p.directory) return doserr::kAccessDenied;
  if (access != 0) {
    struct stat st {};
    if (::stat(p.hostPath.c_str(), &st) != 0) return doserr::kFileNotFound;
    // Tested here and not left to the host's open, which lets a superuser write to a file without
    // the write bit.
    if (!(st.st_mode & S_IWUSR)) return doserr::kAccessDenied;
    if (uint16_t e = gate_.pass(p.drive, true)) return e;
  }
  static const int kFlags[3] = {O_RDONLY, O_WRONLY, O_RDWR};
  OpenFile f;
  f.kind = DeviceKind::File;
  f.access = access;
  f.drive = p.drive;
  f.hostPath = p.hostPath;
  const bool isPrivate = PrivateFiles::isPrivateName(p.hostPath);
  // With O_NOFOLLOW a private name that is a symbolic link fails to open, and the caller gets
  // access denied.
  f.fd = ::open(p.hostPath.c_str(), kFlags[access] | (isPrivate ? O_NOFOLLOW : 0));
  if (f.fd < 0) return hostError(errno);
  if (isPrivate && !fs_.privateFiles().mayRead(p.hostPath, f.fd)) {
    ::close(f.fd);
    return doserr::kAccessDenied;
  }
  // Kept apart because f is moved into the table, and the descriptor must still be closed if that
  // fails.
  int fd = f.fd;
  uint16_t error = 0;
  uint16_t h = handles_.open(psp, std::move(f), error);
  if (error) {
    ::close(fd);
    return error;
  }
  r.ax = h;
  return 0;
}

uint16_t DosFileCalls::read(Registers& r, OpenFile& f) {
  if (f.access == 1) return doserr::kAccessDenied;
  uint32_t at = Memory::linear(r.ds, r.dx);
  switch (f.kind) {
    case DeviceKind::File: {
      if (uint16_t e = gate_.pass(f.drive, false)) return e;
      // Anything but a regular file gets one plain host read with no read-ahead, and a short count
      // goes to the caller as it is.
      if (!f.regularFile()) {
        std::vector<uint8_t> buf(r.cx);
        ssize_t n = r.cx ? ::read(f.fd, buf.data(), buf.size()) : 0;
        if (n < 0) return doserr::kAccessDenied;
        m_.memory().copyIn(at, buf.data(), size_t(n));
        r.ax = uint16_t(n);
        return 0;
      }
      const int64_t now = monotonicMs();
      // Bytes held this long are given up and read anew, so changes made to the file by other host
      // programs come through after a while.
      if (!f.ahead.empty() && now - f.aheadReadMs >= OpenFile::kReadAheadMs) f.dropReadAhead();
      // As one host read of a regular file: all that was asked, or up to
      // the end of the file.
      size_t done = 0;
      while (done < r.cx) {
        // True for an empty buffer as well as a used-up one. With 30 bytes left and 100 asked, the
        // first round hands out 30, the next refills and hands out 70.
        if (f.aheadUsed == f.ahead.size()) {
          f.ahead.resize(OpenFile::kReadAhead);
          ssize_t n = ::read(f.fd, f.ahead.data(), f.ahead.size());
          f.ahead.resize(n > 0 ? size_t(n) : 0);
          f.aheadUsed = 0;
          f.aheadReadMs = now;
          // A host error counts only when nothing was delivered; after some bytes the caller gets
          // their count instead.
          if (n < 0 && done == 0) return doserr::kAccessDenied;
          if (n <= 0) break;
        }
        const size_t take = std::min<size_t>(r.cx - done, f.ahead.size() - f.aheadUsed);
        m_.memory().copyIn(uint32_t(at + done), f.ahead.data() + f.aheadUsed, take);
        f.aheadUsed += take;
        done += take;
      }
      r.ax = uint16_t(done);
      return 0;
    }
    case DeviceKind::Console: {
      // A line is typed whole and handed out in pieces. After "DIR" five bytes are held with the
      // CR and LF: a read of 2 gets "DI", and the next gets the rest without waiting for keys.
      if (consoleInput_.empty()) {
        consoleInput_ = console_.readLine(kConsoleLine) + "\r\n";
        console_.write('\n');
      }
      size_t n = std::min<size_t>(r.cx, consoleInput_.size());
      m_.memory().copyIn(at, consoleInput_.data(), n);
      consoleInput_.erase(0, n);
      r.ax = uint16_t(n);
      return 0;
    }
    default:
      // Zero bytes read is how DOS reports the end of a file.
      r.ax = 0;
      return 0;
  }
}

uint16_t DosFileCalls::write(Registers& r, OpenFile& f) {
  if (f.access == 0) return doserr::kAccessDenied;
  std::vector<uint8_t> buf(r.cx);
  m_.memory().copyOut(Memory::linear(r.ds, r.dx), buf.data(), buf.size());
  switch (f.kind) {
    case DeviceKind::File: {
      if (uint16_t e = gate_.pass(f.drive, true)) return e;
      // Reading ahead moves the host position past what the program has taken, so those bytes must
      // go before the position is used to cut or write.
      if (f.regularFile()) handles_.dropReadAheadsOf(f.device, f.inode);
      if (r.cx == 0) {
        // DOS's way to cut a file (or lengthen it) at the position.
        off_t here = ::lseek(f.fd, 0, SEEK_CUR);
        if (here < 0 || ::ftruncate(f.fd, here) != 0) return doserr::kAccessDenied;
        f.written = true;
        r.ax = 0;
        return 0;
      }
      // A full disk takes what fits and reports the count, as DOS does;
      // the caller sees fewer bytes than it asked for.
      size_t fits = size_t(fs_.takeSpace(f.drive, r.cx));
      size_t done = 0;
      while (done < fits) {
        ssize_t n = ::write(f.fd, buf.data() + done, fits - done);
        if (n <= 0) break;
        done += size_t(n);
      }
      // Set both when the drive's allowance ran out and when the host took less than it was given.
      if (done < r.cx) f.writeFailed = true;
      if (done > 0) f.written = true;
      r.ax = uint16_t(done);
      return 0;
    }
    case DeviceKind::Console:
      for (uint8_t c : buf) console_.write(c);
      r.ax = r.cx;
      return 0;
    case DeviceKind::Printer: {
      size_t done = 0;
      uint8_t code = 0;
      while (done < buf.size() && printerPrint(m_, buf[done], code)) ++done;
      if (done < buf.size()) return gate_.deviceError(code);
      r.ax = uint16_t(done);
      return 0;
    }
    default:
      // The remaining devices swallow the bytes and report them all as written.
      r.ax = r.cx;
      return 0;
  }
}

uint16_t DosFileCalls::seek(Registers& r, OpenFile& f) {
  uint8_t origin = r.al();
  if (origin > 2) return doserr::kInvalidFunction;
  if (f.kind != DeviceKind::File) {
    r.ax = r.dx = 0;
    return 0;
  }
  // The host position has to be the program's own before a move relative to it.
  f.dropReadAhead();
  uint32_t raw = uint32_t(r.cx) << 16 | r.dx;
  static const int kWhence[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
  // From the start the offset is unsigned, so it reaches up to 4 GB; from the position or the end
  // it is signed. FFFFFFFFh is 4294967295 for origin 0 and -1 for the others.
  off_t offset = origin == 0 ? off_t(raw) : off_t(int32_t(raw));
  off_t at = ::lseek(f.fd, offset, kWhence[origin]);
  if (at < 0) return doserr::kInvalidFunction;
  // The new position goes back in DX:AX, so 12345h gives DX = 1 and AX = 2345h.
  r.ax = uint16_t(at & 0xFFFF);
  r.dx = uint16_t((at >> 16) & 0xFFFF);
  return 0;
}

uint16_t DosFileCalls::stamp(Registers& r, OpenFile& f) {
  if (f.kind != DeviceKind::File) return doserr::kInvalidHandle;
  if (r.al() == 0) {
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return doserr::kAccessDenied;
    r.cx = DosFileSystem::packedTime(st.st_mtime);
    r.dx = DosFileSystem::packedDate(st.st_mtime);
    return 0;
  }
  if (r.al() != 1) return doserr::kInvalidFunction;
  DateTime t;
  // The date packs the year since 1980 in seven bits, the month in four and the day in five: 5A21h
  // gives 45, 1 and 1, which is 1 January 2025.
  t.year = 1980 + (r.dx >> 9);
  t.month = (r.dx >> 5) & 0x0F;
  t.day = r.dx & 0x1F;
  t.hour = r.cx >> 11;
  t.minute = (r.cx >> 5) & 0x3F;
  t.second = (r.cx & 0x1F) * 2;
  // Only noted on the open file, since a later write would move the host's own stamp again.
  f.stampLocalMs = Clock::compose(t);
  return 0;
}

void DosFileCalls::ioControl(Registers& r, uint16_t psp) {
  r.setCarry(false);
  auto fail = [&r](uint16_t e) {
    r.ax = e;
    r.setCarry(true);
  };
  uint8_t sub = r.al();
  // These two take a drive in BL and not a handle in BX, so they are answered before the handle is
  // looked up. BL = 0 is the current drive, 1 is A.
  if (sub == 0x08 || sub == 0x09) {
    uint8_t d = r.bl() == 0 ? fs_.currentDrive() : uint8_t(r.bl() - 1);
    if (!fs_.hasDrive(d)) return fail(doserr::kInvalidDrive);
    if (sub == 0x08) r.ax = 1;  // fixed, not removable
    else r.dx = 0;              // local
    return;
  }
  OpenFile* f = handles_.get(psp, r.bx);
  if (!f) return fail(doserr::kInvalidHandle);
  switch (sub) {
    case 0x00:
      switch (f->kind) {
        // The low bits are the drive number, and the clean bit stays on until something has been
        // written.
        case DeviceKind::File: r.dx = uint16_t(f->drive | (f->written ? 0 : devinfo::kFileClean)); break;
        case DeviceKind::Console:
          r.dx = devinfo::kDevice | devinfo::kConsoleIn | devinfo::kConsoleOut | devinfo::kSpecial |
                 devinfo::kNotEndOfFile;
          break;
        case DeviceKind::Nul: r.dx = devinfo::kDevice | devinfo::kNul | devinfo::kNotEndOfFile; break;
        case DeviceKind::Ems: r.dx = devinfo::kDevice | devinfo::kIoctl | devinfo::kNotEndOfFile; break;
        default: r.dx = devinfo::kDevice | devinfo::kNotEndOfFile; break;
      }
      return;
    case 0x01:
      return;
    case 0x06:
      if (f->kind == DeviceKind::File) {
        f->dropReadAhead();
        off_t here = ::lseek(f->fd, 0, SEEK_CUR);
        struct stat st {};
        // Ready means bytes are left before the end; the read-ahead had to go first, or the host
        // position would already be past unread ones.
        r.setAl(::fstat(f->fd, &st) == 0 && here < st.st_size ? kReady : kNotReady);
      } else if (f->kind == DeviceKind::Console) {
        r.setAl(console_.keyWaiting() ? kReady : kNotReady);
      } else {
        r.setAl(kReady);
      }
      return;
    case 0x07:
      r.setAl(f->kind == DeviceKind::Printer && !printerReady(m_) ? kNotReady : kReady);
      return;
    default:
      return fail(doserr::kInvalidFunction);
  }
}

}  // namespace machine
