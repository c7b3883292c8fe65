/*
 * Answers the interrupts DOS owns and keeps track of which process is current. install() has to
 * run first: it sets the vectors, builds the memory chain and makes a command interpreter that is
 * its own parent. loadProgram() then puts a child under the current process, and endProcess()
 * takes it away again and makes the parent current. INT 21h runs through onInt21() into
 * dispatch(), which answers the small calls itself and passes console, process and file calls on.
 * File calls work for whatever currentPsp_ and dta_ hold at that moment.
 */
#include "pc/dos/dos.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "pc/dos/dos_date_time.h"
#include "pc/abi/dos_errors.h"
#include "pc/abi/dos_memory_map.h"
#include "pc/dos/dos_psp.h"
#include "pc/hardware/event_source.h"
#include "pc/hardware/machine.h"

namespace machine {

namespace {

constexpr uint16_t kMinimumResident = 6;  // paragraphs DOS keeps at least
constexpr uint8_t kEndNormal = 0, kEndAbort = 2, kEndResident = 3;

// InDOS is up for the length of every call, however it ends.
class InDosRaised {
 public:
  explicit InDosRaised(Memory& mem) : mem_(mem) { add(+1); }
  // Also runs when ProgramExit is thrown out of a call, so function 4Ch lowers the count too.
  ~InDosRaised() { add(-1); }

 private:
  void add(int d) {
    // Computed as an int so that lowering a count of 0, which a program may have written there,
    // gives -1 and is stored as 0, not as 255.
    int v = mem_.read8(dosmap::kDataSegment, dosmap::kInDos) + d;
    mem_.write8(dosmap::kDataSegment, dosmap::kInDos, uint8_t(v < 0 ? 0 : v));
  }
  Memory& mem_;
};

// The name for the memory control block: C:\tools\longname1.exe gives LONGNAME, without directory
// and extension, cut to eight characters and in capitals.
std::string programName(std::string_view path) {
  size_t cut = path.find_last_of("\\/:");
  std::string_view last = cut == std::string_view::npos ? path : path.substr(cut + 1);
  last = last.substr(0, last.find('.'));
  std::string name;
  for (char c : last.substr(0, 8)) name.push_back(char(std::toupper(uint8_t(c))));
  return name;
}

}  // namespace

Dos::Dos(Machine& m, const DosSettings& settings)
    : m_(m), settings_(settings), memory_(m.memory()), handles_(m.memory(), m.clock()), console_(m),
      critical_(m), fs_(settings), files_(m, handles_, console_, critical_, fs_) {}

FarPtr Dos::inDosAddress() const { return FarPtr{dosmap::kInDos, dosmap::kDataSegment}; }

uint8_t Dos::inDosCount() const { return m_.memory().read8(dosmap::kDataSegment, dosmap::kInDos); }

void Dos::install() {
  Memory& mem = m_.memory();
  mem.write8(dosmap::kDataSegment, dosmap::kInDos, 0);
  mem.write8(dosmap::kDataSegment, dosmap::kCriticalErrorFlag, 0);

  entry_ = m_.registerHandler("dos", [this](Registers& r) { onInt21(r); });
  m_.setVector(0x21, entry_);
  // INT 20h does not pass through onInt21(), so the InDOS count is not raised here.
  m_.setVector(0x20, m_.registerHandler("dos terminate", [this](Registers&) {
    endProcess(0, false, 0);
    throw ProgramExit{0};
  }));
  // INT 22h is where a program returns to when it ends; here the host.
  m_.setVector(0x22, m_.registerHandler("dos return", [](Registers&) {}));
  m_.setVector(0x23, m_.registerHandler("dos ctrl-c", [](Registers&) {}));
  m_.setVector(0x24, m_.registerHandler("dos critical error", [](Registers& r) { r.setAl(criterr::kFail); }));
  // The absolute disk functions: no disk below the host directories, so
  // they succeed and do nothing.
  auto diskDone = [](Registers& r) {
    r.setCarry(false);
    r.ax = 0;
  };
  m_.setVector(0x25, m_.registerHandler("dos absolute read", diskDone));
  m_.setVector(0x26, m_.registerHandler("dos absolute write", diskDone));
  m_.setVector(0x27, m_.registerHandler("dos stay resident", [this](Registers& r) {
    // DX counts bytes here, not paragraphs as in function 31h, and is rounded up: 257 bytes keep
    // 17 paragraphs. The sum is made in 32 bits because FFFFh + 15 would wrap in 16.
    endProcess(0, true, uint16_t((uint32_t(r.dx) + 15) / 16));
  }));
  m_.setVector(0x28, m_.registerHandler("dos idle", [](Registers&) {}));
  // INT 13h is taken over only while its vector still leads to the handler named "iret"; any other
  // handler stays.
  if (m_.handlerName(m_.vector(0x13)) == "iret")
    m_.setVector(0x13, m_.registerHandler("bios disk", diskDone));

  files_.setAbort([this] {
    endProcess(0, false, 0);
    // Has to follow endProcess(), which has just stored a normal ending; function 4Dh then reports
    // 0200h, an abort.
    returnCode_ = uint16_t(kEndAbort << 8);
    throw ProgramExit{0};
  });

  memory_.initialise(dosmap::kFirstMcb, dosmap::kMemoryTop);
  fs_.start();

  // The command interpreter: its environment, its PSP, the standard handles.
  auto env = memory_.allocate(dosmap::kShellEnvironmentParagraphs, mcb::kDosOwner);
  auto block = memory_.allocate(dosmap::kShellParagraphs, mcb::kDosOwner);
  if (env.error || block.error) throw std::logic_error("no memory for the command interpreter");
  shellPsp_ = block.segment;
  // The owner is the PSP's segment, known only once its block exists, so both blocks start under
  // DOS's own mark and are handed over here.
  memory_.setOwner(env.segment, shellPsp_);
  memory_.setOwner(shellPsp_, shellPsp_);
  memory_.setName(shellPsp_, "COMMAND");
  buildEnvironment(mem, env.segment, dosmap::kShellEnvironmentParagraphs,
                   {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\"}, "");
  PspSetup s;
  // Being its own parent is how endProcess() recognises the command interpreter.
  s.parent = shellPsp_;
  s.memoryTop = uint16_t(shellPsp_ + dosmap::kShellParagraphs);
  s.environment = env.segment;
  s.terminate = m_.vector(0x22);
  s.ctrlBreak = m_.vector(0x23);
  s.criticalError = m_.vector(0x24);
  s.dosEntry = entry_;
  s.versionMajor = settings_.versionMajor;
  s.versionMinor = settings_.versionMinor;
  buildPsp(mem, shellPsp_, s);
  handles_.setUpStandard(shellPsp_);
  currentPsp_ = shellPsp_;
  dta_ = FarPtr{psp::kCommandTail, shellPsp_};
}

// Returns the new PSP's segment, or throws runtime_error when memory is short. The environment is
// allocated first, because the program then takes the largest free block whole.
uint16_t Dos::loadProgram(std::string_view path, std::string_view commandTail,
                          const std::vector<std::string>& variables) {
  Memory& mem = m_.memory();
  uint16_t parent = currentPsp_;
  std::vector<std::string> environment = {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\"};
  environment.insert(environment.end(), variables.begin(), variables.end());
  // Room for the variables, the terminators and the program's path.
  size_t bytes = path.size() + 5;
  for (const std::string& v : environment) bytes += v.size() + 1;
  // With the default path and no variables this is 14 + 5 for the path, 23 for COMSPEC and 9 for
  // PATH: 51 bytes, so 4 paragraphs, unless the minimum is larger.
  const uint16_t paragraphs = uint16_t(std::max<size_t>(dosmap::kProgramEnvironmentParagraphs, (bytes + 15) / 16));
  auto env = memory_.allocate(paragraphs, mcb::kDosOwner);
  if (env.error) throw std::runtime_error("no memory for the program's environment");
  auto largest = memory_.largestFree();
  auto block = memory_.allocate(largest.largest, mcb::kDosOwner);
  if (block.error || largest.largest < psp::kParagraphs) {
    memory_.free(env.segment);
    throw std::runtime_error("no memory for the program");
  }
  uint16_t p = block.segment;
  memory_.setOwner(env.segment, p);
  memory_.setOwner(p, p);
  std::string name = programName(path);
  memory_.setName(p, name.c_str());
  buildEnvironment(mem, env.segment, paragraphs, environment, path);
  PspSetup s;
  s.parent = parent;
  s.memoryTop = uint16_t(p + largest.largest);
  s.environment = env.segment;
  // The three vectors as they stand now are saved in the PSP; endProcess() puts them back,
  // whatever the program set meanwhile.
  s.terminate = m_.vector(0x22);
  s.ctrlBreak = m_.vector(0x23);
  s.criticalError = m_.vector(0x24);
  s.dosEntry = entry_;
  s.commandTail = commandTail;
  s.versionMajor = settings_.versionMajor;
  s.versionMinor = settings_.versionMinor;
  buildPsp(mem, p, s);
  handles_.inherit(parent, p);
  // Switched only at the end, so the throws above leave the parent current with its own DTA.
  currentPsp_ = p;
  dta_ = FarPtr{psp::kCommandTail, p};
  return p;
}

// Does the bookkeeping only and returns; callers that must not go back to the program throw
// ProgramExit afterwards.
void Dos::endProcess(uint8_t code, bool resident, uint16_t keepParagraphs) {
  Memory& mem = m_.memory();
  uint16_t p = currentPsp_;
  uint16_t parent = mem.read16(p, psp::kParent);
  m_.setVector(0x22, mem.readFar(p, psp::kTerminateVector));
  m_.setVector(0x23, mem.readFar(p, psp::kBreakVector));
  m_.setVector(0x24, mem.readFar(p, psp::kCriticalVector));
  // The command interpreter has no one to return to, so it keeps its files and memory and stays
  // current.
  bool isShell = parent == p || parent == 0;
  // A resident program keeps at least 6 paragraphs: asking for 2 leaves it 6.
  if (resident) {
    // Open files stay open, as DOS leaves them.
    memory_.resize(p, keepParagraphs < kMinimumResident ? kMinimumResident : keepParagraphs);
  } else if (!isShell) {
    handles_.closeAll(p);
    memory_.freeOwnedBy(p);
  }
  lastEnding_ = Ending{p, code, resident};
  // A resident ending with code 5 is stored as 0305h.
  returnCode_ = uint16_t((resident ? kEndResident : kEndNormal) << 8 | code);
  if (!isShell) {
    currentPsp_ = parent;
    // The parent gets the default DTA at PSP:0080, not one it had set before, so it has to set its
    // own again.
    dta_ = FarPtr{psp::kCommandTail, parent};
  }
}

void Dos::onInt21(Registers& r) {
  InDosRaised busy(m_.memory());
  dispatch(r);
}

void Dos::dispatch(Registers& r) {
  uint8_t fn = r.ah();
  if (fn >= 0x01 && fn <= 0x0C) {
    console_.call(r);
    return;
  }
  switch (fn) {
    case 0x0D:  // disk reset: what was read of the directories may be old
      fs_.forgetDirectories();
      handles_.dropReadAheads();
      return;
    case 0x2A:
    case 0x2B:
    case 0x2C:
    case 0x2D:
      // The test below relies on AH still holding the function number after this, and on AL 0
      // meaning the new date or time was accepted.
      dosDateTimeCall(m_.clock(), r);
      // A clock set by hand is no time that passed: nothing to replay.
      if ((r.ah() == 0x2B || r.ah() == 0x2D) && r.al() == 0) m_.clockWasSet();
      return;
    case 0x1A:
      dta_ = FarPtr{r.dx, r.ds};
      return;
    case 0x2F:
      r.es = dta_.segment;
      r.bx = dta_.offset;
      return;
    case 0x25:
      m_.setVector(r.al(), FarPtr{r.dx, r.ds});
      return;
    case 0x35: {
      FarPtr v = m_.vector(r.al());
      r.es = v.segment;
      r.bx = v.offset;
      return;
    }
    case 0x30:
      r.setAl(settings_.versionMajor);
      r.setAh(settings_.versionMinor);
      r.bx = 0;
      r.cx = 0;
      return;
    case 0x33:
      if (r.al() == 0) r.setDl(breakChecking_ ? 1 : 0);
      else if (r.al() == 1) breakChecking_ = r.dl() != 0;
      return;
    case 0x66:
      codePage(r);
      return;
    case 0x34:
      r.es = dosmap::kDataSegment;
      r.bx = dosmap::kInDos;
      return;
    case 0x44:
      ioControl(r);
      return;
    case 0x31:
    case 0x48:
    case 0x49:
    case 0x4A:
    case 0x4C:
    case 0x4D:
    case 0x50:
    case 0x51:
    case 0x62:
      processCall(r);
      return;
    default:
      // Asked last; a number the file calls do not know either comes back with carry set and the
      // invalid-function error in AX.
      if (files_.handles(fn)) {
        files_.call(r, currentPsp_, dta_);
        return;
      }
      r.ax = doserr::kInvalidFunction;
      r.setCarry(true);
      return;
  }
}

// The global code page: what the host's text files hold (system) and the
// form of texts that come from no file (active).  It is the host's to set,
// so a program setting it is refused.
void Dos::codePage(Registers& r) {
  if (r.al() != 0x01) {
    r.ax = doserr::kInvalidFunction;
    r.setCarry(true);
    return;
  }
  r.bx = settings_.text.activeCodePage();
  r.dx = settings_.text.systemCodePage();
  r.setCarry(false);
}

void Dos::processCall(Registers& r) {
  auto fail = [&r](uint16_t error) {
    r.ax = error;
    r.setCarry(true);
  };
  // Cleared up front, so the cases below touch carry only when they fail.
  r.setCarry(false);
  switch (r.ah()) {
    case 0x48: {
      auto res = memory_.allocate(r.bx, currentPsp_);
      if (res.error) {
        fail(res.error);
        // BX gets the largest free size only for this error; programs ask for FFFFh paragraphs on
        // purpose to learn it.
        if (res.error == doserr::kNotEnoughMemory) r.bx = res.largest;
      } else {
        r.ax = res.segment;
      }
      return;
    }
    case 0x49:
      if (uint16_t e = memory_.free(r.es)) fail(e);
      return;
    case 0x4A: {
      auto res = memory_.resize(r.es, r.bx);
      if (res.error) {
        fail(res.error);
        if (res.error == doserr::kNotEnoughMemory) r.bx = res.largest;
      }
      return;
    }
    case 0x31:
      // DOS would now return to the parent's INT 22h address; here the call
      // returns to its caller (the resident kernel), which then goes on
      // running the machine on behalf of the parent.
      endProcess(r.al(), true, r.dx);
      return;
    case 0x4C: {
      uint8_t code = r.al();
      endProcess(code, false, 0);
      throw ProgramExit{code};
    }
    case 0x4D:
      r.ax = returnCode_;
      // The code can be fetched once; asking again gives 0 until another process ends.
      returnCode_ = 0;
      return;
    case 0x50:
      // Only the process changes, not the DTA: a resident program that switches to its own PSP has
      // to set its DTA with 1Ah as well.
      currentPsp_ = r.bx;
      return;
    case 0x51:
    case 0x62:
      r.bx = currentPsp_;
      return;
    default:
      return;
  }
}

void Dos::ioControl(Registers& r) { files_.ioControl(r, currentPsp_); }

}  // namespace machine
