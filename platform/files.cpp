#include "platform/files.h"

#include <algorithm>
#include <cstring>

#include "pc/abi/device_information.h"
#include "pc/calls/dos_calls.h"
#include "pc/hardware/machine.h"

namespace platform {

namespace {

namespace dos = machine::dos;
using machine::FarPtr;
using machine::Registers;

constexpr uint16_t kFileNotFound = 2, kPathNotFound = 3, kInvalidDrive = 15;
constexpr uint8_t kCriticalErrorVector = 0x24;
constexpr uint8_t kFilesOnly = 0x07;  // read-only, hidden, system: no directories
constexpr uint8_t kFail = 3;
constexpr uint8_t kCr = '\r', kLf = '\n';
// The DTA as find first and next fill it.
constexpr uint16_t kDtaAttribute = 0x15, kDtaTime = 0x16, kDtaDate = 0x18, kDtaSize = 0x1A, kDtaName = 0x1E;
constexpr uint16_t kDtaNameBytes = 13;
constexpr uint16_t kDirectoryBytes = 64;

// The work area: two DTAs, two paths and a transfer buffer.
constexpr uint16_t kSearchDta = 0x000, kLengthDta = 0x040, kFirstPath = 0x080, kSecondPath = 0x100;
constexpr uint16_t kPathRoom = 0x80, kData = 0x180, kDataRoom = Files::kWorkAreaBytes - kData;
// The fallback in the PSP: its default DTA, 0080h to 00FFh; two paths
// also take the FCB areas below it (005Ch on, unused by the program), so
// each holds the longest DOS path (80 bytes with its 0).
constexpr uint16_t kPspArea = 0x80, kPspRoom = 0x80, kPspAfterDta = 0x30;
constexpr uint16_t kPspPaths = 0x5C, kPspPathRoom = (0x100 - kPspPaths) / 2;

FarPtr plus(FarPtr p, uint16_t n) { return FarPtr{uint16_t(p.offset + n), p.segment}; }

bool hasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

}  // namespace

Files::Files(machine::Machine& m) : m_(m) {
  failHandler_ = m_.registerHandler("files critical error", [this](Registers& r) {
    criticalCode_ = uint8_t(r.di);
    r.setAl(kFail);
  });
}

Files::Area Files::area(Use use) {
  if (!workArea_.isNull()) {
    switch (use) {
      case Use::Path: return {plus(workArea_, kFirstPath), {}, kPathRoom, 0};
      case Use::TwoPaths: return {plus(workArea_, kFirstPath), plus(workArea_, kSecondPath), kPathRoom, kPathRoom};
      case Use::Search: return {plus(workArea_, kSearchDta), plus(workArea_, kFirstPath), 0, kPathRoom};
      case Use::Length: return {plus(workArea_, kLengthDta), plus(workArea_, kFirstPath), 0, kPathRoom};
      case Use::Data: return {plus(workArea_, kData), {}, kDataRoom, 0};
    }
  }
  const uint16_t psp = dos::getPsp(m_);
  FarPtr base{kPspArea, psp};
  switch (use) {
    case Use::TwoPaths: {
      FarPtr paths{kPspPaths, psp};
      return {paths, plus(paths, kPspPathRoom), kPspPathRoom, kPspPathRoom};
    }
    case Use::Search:
    case Use::Length: return {base, plus(base, kPspAfterDta), 0, uint16_t(kPspRoom - kPspAfterDta)};
    default: return {base, {}, kPspRoom, 0};
  }
}

uint16_t Files::putPath(FarPtr at, uint16_t room, std::string_view path) {
  if (path.size() + 1 > room || path.find('\0') != std::string_view::npos) return kPathNotFound;
  m_.memory().writeAsciiz(at.segment, at.offset, std::string(path));
  return 0;
}

// A call that takes one path: the path goes to the work area first.
template <class Call>
uint16_t Files::pathCall(std::string_view path, Call call) {
  Area a = area(Use::Path);
  if (uint16_t e = putPath(a.first, a.firstBytes, path)) return e;
  return call(a.first);
}

template <class Call>
uint16_t Files::failingCriticalErrors(Call call) {
  const FarPtr callersHandler = dos::getVector(m_, kCriticalErrorVector);
  dos::setVector(m_, kCriticalErrorVector, failHandler_);
  uint16_t error = call();
  dos::setVector(m_, kCriticalErrorVector, callersHandler);
  return error;
}

// Open or create; the new handle starts with nothing read ahead.
uint16_t Files::openHandle(bool creating, uint8_t access, std::string_view path, uint16_t& handle) {
  uint16_t e = pathCall(path, [&](FarPtr name) {
    return creating ? dos::createFile(m_, name, handle) : dos::openFile(m_, name, access, handle);
  });
  if (e) return e;
  readAhead_.erase(handle);
  return 0;
}

uint16_t Files::openForReading(std::string_view path, uint16_t& handle) {
  return openHandle(false, dos::kReadAccess, path, handle);
}

uint16_t Files::create(std::string_view path, uint16_t& handle) { return openHandle(true, 0, path, handle); }

uint16_t Files::openForAppending(std::string_view path, uint16_t& handle) {
  uint32_t length = 0;
  uint16_t e = openAtEnd(path, handle, length);
  return e == kFileNotFound ? create(path, handle) : e;
}

uint16_t Files::openAtEnd(std::string_view path, uint16_t& handle, uint32_t& length) {
  if (uint16_t e = openHandle(false, dos::kWriteAccess, path, handle)) return e;
  if (uint16_t e = dos::seekToEnd(m_, handle, length)) {
    close(handle);
    return e;
  }
  return 0;
}

uint16_t Files::readChunk(uint16_t handle, std::string& into) {
  Area a = area(Use::Data);
  uint16_t done = 0;
  if (uint16_t e = dos::readFile(m_, handle, a.first, a.firstBytes, done)) return e;
  size_t n = into.size();
  into.resize(n + done);
  m_.memory().copyOut(machine::Memory::linear(a.first.segment, a.first.offset), into.data() + n, done);
  return 0;
}

uint16_t Files::seekTo(uint16_t handle, uint32_t offset) {
  readAhead_.erase(handle);
  return dos::seekTo(m_, handle, offset);
}

uint16_t Files::cutTo(uint16_t handle, uint32_t length) {
  if (uint16_t e = seekTo(handle, length)) return e;
  // A write of no bytes is DOS's way to cut a file at the position.  It
  // comes after a failure has been reported: a drive that fails now fails
  // the call instead of asking the user.
  uint16_t done = 0;
  return failingCriticalErrors([&] { return dos::writeFile(m_, handle, area(Use::Data).first, 0, done); });
}

uint16_t Files::read(uint16_t handle, uint8_t* into, uint16_t wanted, uint16_t& got) {
  got = 0;
  std::string& ahead = readAhead_[handle];
  while (got < wanted) {
    if (ahead.empty()) {
      if (uint16_t e = readChunk(handle, ahead)) return e;
      if (ahead.empty()) break;
    }
    size_t n = std::min<size_t>(ahead.size(), wanted - got);
    std::memcpy(into + got, ahead.data(), n);
    ahead.erase(0, n);
    got = uint16_t(got + n);
  }
  return 0;
}

uint16_t Files::readLine(uint16_t handle, std::string& line, bool& endOfFile) {
  std::string& ahead = readAhead_[handle];
  endOfFile = false;
  line.clear();
  size_t searched = 0;
  for (;;) {
    size_t cr = ahead.find(char(kCr), searched);
    // A CR at the end of what is read so far may have its LF still to come.
    if (cr != std::string::npos && cr + 1 < ahead.size()) {
      line = ahead.substr(0, cr);
      ahead.erase(0, cr + (ahead[cr + 1] == char(kLf) ? 2 : 1));
      return 0;
    }
    size_t before = ahead.size();
    if (uint16_t e = readChunk(handle, ahead)) return e;
    if (ahead.size() > before) {
      searched = cr != std::string::npos ? cr : before;
      continue;
    }
    // The end of the file.
    if (ahead.empty()) {
      endOfFile = true;
      return 0;
    }
    line = cr != std::string::npos ? ahead.substr(0, cr) : ahead;
    ahead.clear();
    return 0;
  }
}

uint16_t Files::write(uint16_t handle, std::string_view bytes) {
  Area a = area(Use::Data);
  while (!bytes.empty()) {
    uint16_t n = uint16_t(std::min<size_t>(bytes.size(), a.firstBytes));
    m_.memory().copyIn(machine::Memory::linear(a.first.segment, a.first.offset), bytes.data(), n);
    uint16_t done = 0;
    if (uint16_t e = dos::writeFile(m_, handle, a.first, n, done)) return e;
    if (done < n) return kDiskFull;
    bytes.remove_prefix(n);
  }
  return 0;
}

uint16_t Files::writeLine(uint16_t handle, std::string_view text) {
  std::string line(text);
  line += "\r\n";
  return write(handle, line);
}

charset::TextSetting Files::textSetting() {
  uint16_t active = 0, system = 0;
  if (dos::globalCodePage(m_, active, system) != 0) return charset::TextSetting{false, false};
  return charset::TextSetting::fromCodePages(active, system);
}

uint16_t Files::close(uint16_t handle) {
  readAhead_.erase(handle);
  return dos::closeFile(m_, handle);
}

uint16_t Files::search(Search kind, std::string_view pattern, uint8_t attributes, FoundEntry& found) {
  Area a = area(kind == Search::Length ? Use::Length : Use::Search);
  const bool first = kind != Search::Next;
  if (first) {
    if (uint16_t e = putPath(a.second, a.secondBytes, pattern)) return e;
  }
  // The caller's DTA and critical-error handler come back afterwards.
  const FarPtr callersDta = dos::getDta(m_);
  dos::setDta(m_, a.first);
  criticalCode_ = 0;
  uint16_t error = failingCriticalErrors(
      [&] { return first ? dos::findFirst(m_, a.second, attributes) : dos::findNext(m_); });
  dos::setDta(m_, callersDta);
  if (error) return error;

  const machine::Memory& mem = m_.memory();
  FarPtr d = a.first;
  found.attributes = mem.read8(d.segment, uint16_t(d.offset + kDtaAttribute));
  found.time = mem.read16(d.segment, uint16_t(d.offset + kDtaTime));
  found.date = mem.read16(d.segment, uint16_t(d.offset + kDtaDate));
  found.size = mem.read32(d.segment, uint16_t(d.offset + kDtaSize));
  found.name = mem.readAsciiz(d.segment, uint16_t(d.offset + kDtaName), kDtaNameBytes);
  return 0;
}

uint16_t Files::findFirst(std::string_view pattern, uint8_t attributes, FoundEntry& found) {
  return search(Search::First, pattern, attributes, found);
}

uint16_t Files::findNext(FoundEntry& found) { return search(Search::Next, {}, 0, found); }

uint16_t Files::length(std::string_view path, uint32_t& bytes) {
  if (hasWildcard(path)) return kFileNotFound;
  FoundEntry e;
  if (uint16_t error = search(Search::Length, path, kFilesOnly, e)) return error;
  bytes = e.size;
  return 0;
}

bool Files::exists(std::string_view path) {
  uint32_t n = 0;
  return length(path, n) == 0;
}

// DOS alone knows its devices: the path is opened and the handle asked
// what it reaches.  A path that does not open names no device; a drive
// that is not ready fails the open instead of asking the user.
bool Files::namesDevice(std::string_view path) {
  uint16_t handle = 0;
  uint16_t error = failingCriticalErrors(
      [&] { return pathCall(path, [&](FarPtr name) { return dos::openFile(m_, name, dos::kReadAccess, handle); }); });
  if (error) return false;
  uint16_t information = 0;
  const bool device = dos::deviceInformation(m_, handle, information) == 0 && (information & machine::devinfo::kDevice);
  dos::closeFile(m_, handle);
  return device;
}

uint16_t Files::remove(std::string_view path) {
  return pathCall(path, [&](FarPtr name) { return dos::deleteFile(m_, name); });
}

uint16_t Files::rename(std::string_view from, std::string_view to) {
  Area a = area(Use::TwoPaths);
  if (uint16_t e = putPath(a.first, a.firstBytes, from)) return e;
  if (uint16_t e = putPath(a.second, a.secondBytes, to)) return e;
  return dos::rename(m_, a.first, a.second);
}

uint16_t Files::trueName(std::string_view path, std::string& name) {
  Area a = area(Use::TwoPaths);
  if (uint16_t e = putPath(a.first, a.firstBytes, path)) return e;
  if (uint16_t e = dos::trueName(m_, a.first, a.second)) return e;
  name = m_.memory().readAsciiz(a.second.segment, a.second.offset, a.secondBytes);
  return 0;
}

bool Files::sameFile(std::string_view a, std::string_view b) {
  std::string first, second;
  return trueName(a, first) == 0 && trueName(b, second) == 0 && first == second;
}

uint8_t Files::currentDrive() { return dos::currentDrive(m_); }

uint16_t Files::selectDrive(uint8_t drive) {
  dos::selectDrive(m_, drive);
  return currentDrive() == drive ? 0 : kInvalidDrive;
}

uint16_t Files::currentDirectory(uint8_t drive, std::string& directory) {
  Area a = area(Use::Path);
  if (uint16_t e = dos::currentDirectory(m_, uint8_t(drive + 1), a.first)) return e;
  directory = m_.memory().readAsciiz(a.first.segment, a.first.offset, kDirectoryBytes);
  return 0;
}

uint16_t Files::changeDirectory(std::string_view path) {
  return pathCall(path, [&](FarPtr name) { return dos::changeDirectory(m_, name); });
}

}  // namespace platform
