#include "host/shell/shell_host.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

#include "host/shell/batch_command.h"
#include "host/shell/cp437_image.h"
#include "host/shell/popup_server.h"
#include "host/shell/shell_ended.h"
#include "pc/abi/bios_data_area.h"

namespace shell {

namespace {

namespace bda = machine::bda;
using host::terminal::RawMode;

constexpr int kShellColumns = 80;
constexpr int kMostRows = 25;
// Nothing due: sleep long; input, the shell, a signal or the socket wake it.
constexpr int kLongestPollMs = 60000;
constexpr char kBell[] = "\a";
constexpr int kReapWaitMs = 500;
constexpr uint16_t kExternalRequest = 0xFFFF;
constexpr size_t kKeyBufferSlots = machine::KeyboardBios::kBufferSlots;

volatile sig_atomic_t childChanged = 0;
void onChild(int) { childChanged = 1; }

int64_t monotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

host::terminal::TerminalSize sizeOf(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) return {ws.ws_col, ws.ws_row};
  return {};
}

int rowsFor(host::terminal::TerminalSize s) { return std::clamp(s.rows, 1, kMostRows); }

ShellCommand sized(ShellCommand c, int rows) {
  c.rows = rows;
  c.columns = kShellColumns;
  return c;
}

// Blocks the signals the host serves, before anything else is set up.
sigset_t blockServedSignals() {
  sigset_t block, saved;
  sigemptyset(&block);
  for (int s : {SIGCHLD, SIGWINCH}) sigaddset(&block, s);
  for (int s : RawMode::terminationSignals()) sigaddset(&block, s);
  sigprocmask(SIG_BLOCK, &block, &saved);
  struct sigaction sa{};
  sa.sa_handler = onChild;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_NOCLDSTOP;
  sigaction(SIGCHLD, &sa, nullptr);
  return saved;
}

}  // namespace

ShellHost::ShellHost(machine::Pc& pc, ShellHostOptions options)
    : pc_(pc),
      options_(std::move(options)),
      savedMask_(blockServedSignals()),
      raw_(options_.terminalIn, options_.terminalOut),
      size_(sizeOf(options_.terminalOut)),
      emulator_(rowsFor(size_), kShellColumns),
      decoder_(options_.escapeTimeoutMs),
      bell_(options_.bell),
      notifications_(pc.notifier.setting(), options_.terminalClues, [this](std::string_view b) { writeOut(b); }) {
  writeOut(notifications_.startQuery());
  pc_.machine.ports().onSpeaker([this](int frequency) { speakerChanged(frequency); });
  pc_.notifier.connect(&notifications_);
  pc_.machine.setEventSource(this);
}

// The PC speaker as the terminal bell, as the terminal host rings it.
void ShellHost::speakerChanged(int frequency) {
  if (bell_.changed(frequency, pc_.machine.clock().nowMs())) writeOut(kBell);
}

void ShellHost::startShell() {
  // As DOS's prompt comes back only once the program has gone resident.
  if (pty_ || ending_) return;
  pty_ = std::make_unique<PseudoTerminal>(sized(options_.command, emulator_.rows()));
}

ShellHost::~ShellHost() {
  pc_.notifier.connect(nullptr);
  pc_.machine.ports().onSpeaker(nullptr);
  if (pc_.machine.eventSource() == this) pc_.machine.setEventSource(nullptr);
  if (batch_) pc_.dos.fileSystem().privateFiles().onWritten(nullptr);
  pty_.reset();  // hangs the shell up if it still runs
  raw_.leave();
  signal(SIGCHLD, SIG_DFL);
  sigprocmask(SIG_SETMASK, &savedMask_, nullptr);
}

void ShellHost::writeOut(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(options_.terminalOut, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; the hang-up follows
    bytes.remove_prefix(size_t(n));
  }
}

void ShellHost::announce(std::string_view line) {
  emulator_.write(line);
  emulator_.write("\r\n");
}

machine::DosFileSystem& ShellHost::dosFileSystem() { return pc_.dos.fileSystem(); }

void ShellHost::provideBatchCommand(BatchCommand* batch) {
  batch_ = batch;
  machine::DosFileSystem& fs = pc_.dos.fileSystem();
  if (!batch_) {
    fs.privateFiles().onWritten(nullptr);
    return;
  }
  fs.privateFiles().onWritten([this, &fs](const std::string& hostPath, int fd) {
    if (machine::PrivateFiles::isBatchFileName(hostPath)) batch_->takeBatchFile(fs, fd);
  });
}

void ShellHost::writeToShell(std::string_view bytes) {
  startShell();
  if (pty_) pty_->write(bytes);
}

void ShellHost::beginEnd(int signal) {
  if (ending_) return;
  ending_ = true;
  endSignal_ = signal;
  endDeadline_ = monotonicMs() + options_.endWakeTimeoutMs;
  if (signal && pty_) pty_->hangUp();
}

void ShellHost::handleSignals() {
  if (int sig = RawMode::pendingSignal()) beginEnd(sig);
  if (RawMode::takeResumed()) {
    shellRenderer_.invalidate();
    screenRenderer_.invalidate();
    updateSize();
  }
  if (RawMode::takeResize()) updateSize();
  if (childChanged && pty_) {
    childChanged = 0;
    if (pty_->exitStatus()) {
      pumpShell();  // the shell's last words
      beginEnd(0);
    }
  }
}

void ShellHost::updateSize() {
  host::terminal::TerminalSize s = sizeOf(options_.terminalOut);
  if (s == size_) return;
  size_ = s;
  int rows = rowsFor(s);
  if (rows != emulator_.rows()) {
    emulator_.resize(rows, kShellColumns);
    if (pty_) pty_->resize(rows, kShellColumns);
  }
  shellRenderer_.invalidate();
  screenRenderer_.invalidate();
}

void ShellHost::pumpShell() {
  if (!pty_) return;
  std::string out = pty_->read();
  emulator_.write(out);
  // The emulator's answers to the shell's queries.
  if (std::string reply = emulator_.takeOutput(); !reply.empty()) pty_->write(reply);
  pty_->flush();
  if (pty_->ended() && !ending_) {
    pty_->exitStatus();
    beginEnd(0);
  }
}

void ShellHost::endIfDue(machine::Machine& m) {
  if (!ending_) return;
  // The pty closes a moment before its shell can be reaped.
  std::optional<int> status = pty_ ? (pty_->ended() ? pty_->exitStatusWithin(kReapWaitMs) : pty_->exitStatus())
                                   : std::nullopt;
  ShellEnded end{status.value_or(endSignal_ ? 128 + endSignal_ : 0), endSignal_};
  if (awake() || !options_.onSessionEnd) {
    if (awake() && options_.onSessionEnd && !endCalledBack_) {
      endCalledBack_ = true;
      options_.onSessionEnd();
    }
    throw end;
  }
  // The program sleeps with its text swapped out: ask it to wake, the way
  // another program would, so that the copy is made from its own memory.
  machine::Memory& mem = m.memory();
  if (monotonicMs() >= endDeadline_) throw end;
  mem.write16(bda::kSegment, bda::kKeyBufferHead, mem.read16(bda::kSegment, bda::kKeyBufferTail));
  queued_.clear();
  mem.write16(bda::kSegment, bda::kKeyBufferLastSlot, kExternalRequest);
}

void ShellHost::acceptBytes(std::string_view bytes) {
  if (awake()) {
    queueKeys(decoder_.feed(bytes, monotonicMs()));
    return;
  }
  for (InputRun& run : splitter_.feed(bytes)) {
    if (run.kind == InputRun::Kind::Keys) {
      queueKeys(decoder_.feed(run.bytes, monotonicMs()));
    } else {
      // Keys still waiting in the decoder come first.
      queueKeys(decoder_.expire(monotonicMs() + options_.escapeTimeoutMs));
      queued_.push_back(Pending{false, {}, std::move(run)});
    }
  }
}

void ShellHost::queueKeys(const std::vector<host::terminal::TerminalInput>& inputs) {
  for (const host::terminal::TerminalInput& in : inputs) {
    if (in.kind == host::terminal::TerminalInput::Kind::Key) queued_.push_back(Pending{true, in.key, {}});
    if (in.kind == host::terminal::TerminalInput::Kind::VersionReply) notifications_.versionReply(in.text);
  }
}

void ShellHost::readTerminal(int timeoutMs) {
  std::vector<pollfd> fds = {{options_.terminalIn, POLLIN, 0}, {pty_ ? pty_->fd() : -1, POLLIN, 0}, {-1, POLLIN, 0}};
  if (pty_ && pty_->writePending()) fds[1].events |= POLLOUT;
  if (popups_) {
    fds[2].fd = popups_->fd();
    for (int c : popups_->clientFds()) fds.push_back({c, POLLIN, 0});
  }
  timespec ts{timeoutMs / 1000, long(timeoutMs % 1000) * 1000000L};
  int ready = ppoll(fds.data(), nfds_t(fds.size()), &ts, &savedMask_);
  if (ready > 0) {
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buf[4096];
      ssize_t n = ::read(options_.terminalIn, buf, sizeof buf);
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) beginEnd(SIGHUP);
      if (n > 0) acceptBytes(std::string_view(buf, size_t(n)));
    }
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) pumpShell();
    if (fds[1].revents & POLLOUT) pty_->flush();
    if (std::any_of(fds.begin() + 2, fds.end(), [](const pollfd& f) { return f.revents != 0; })) servePopups();
  }
  queueKeys(decoder_.expire(monotonicMs()));
}

void ShellHost::servePopups() {
  // A request while the program is awake does nothing, and says so.
  if (!popups_->takeRequests(!awake())) return;
  pc_.machine.memory().write16(bda::kSegment, bda::kKeyBufferLastSlot, kExternalRequest);
}

bool ShellHost::deliverQueued() {
  bool any = false;
  // Read afresh after every delivery: a key may have woken the program
  // and this may run again only after it has gone back to sleep.
  for (;;) {
    if (awake()) {
      auto k = std::find_if(queued_.begin(), queued_.end(), [](const Pending& p) { return p.isKey; });
      if (k == queued_.end() || pc_.keyboard.keysWaiting() + 1 >= kKeyBufferSlots) return any;
      machine::KeyStroke key = k->key;
      queued_.erase(k);
      pc_.keyboard.press(key);
      any = true;
      continue;
    }
    if (queued_.empty()) return any;
    Pending& front = queued_.front();
    if (front.isKey) {
      if (pc_.keyboard.keysWaiting() + 1 >= kKeyBufferSlots) return any;
      machine::KeyStroke key = front.key;
      queued_.pop_front();
      pc_.keyboard.press(key);
      any = true;
      continue;
    }
    // Around the BIOS buffer, once the keys before it have reached the shell.
    if (pc_.keyboard.keysWaiting() != 0) return any;
    InputRun run = std::move(front.run);
    queued_.pop_front();
    if (run.kind == InputRun::Kind::Paste) emulator_.paste(run.text);
    else emulator_.text(run.text);
    startShell();
    if (pty_) pty_->write(emulator_.takeOutput());
    any = true;
  }
}

void ShellHost::render() {
  bool isAwake = awake();
  if (!shownAwake_ || *shownAwake_ != isAwake) {
    shellRenderer_.invalidate();
    screenRenderer_.invalidate();
  }
  if (isAwake) {
    writeOut(screenRenderer_.render(pc_.video.visibleCells(), pc_.video.cursor(), size_));
  } else {
    // Back asleep, the kernel has put back the screen it saved; the shell
    // has moved on since, so its image is written again.
    if (emulator_.takeChanged() || !shownAwake_ || *shownAwake_ != isAwake) writeScreenImage(emulator_, pc_.machine);
    writeOut(shellRenderer_.render(emulator_, size_.columns));
    if (emulator_.takeBell()) writeOut(kBell);
  }
  shownAwake_ = isAwake;
}

void ShellHost::waitForEvents(machine::Machine& m, int64_t untilMs, machine::WaitKind) {
  if (!awake()) startShell();
  handleSignals();
  notifications_.reap();
  endIfDue(m);
  pumpShell();
  // Ticks slept through come before whatever woke us (the kernel's quiet
  // second, its alarm minute), as on a PC that ticked all along.
  m.catchUpTimer();
  if (deliverQueued()) return;
  render();
  int64_t wait = std::clamp<int64_t>(untilMs - m.clock().nowMs(), 0, kLongestPollMs);
  if (auto d = decoder_.deadline()) wait = std::clamp<int64_t>(*d - monotonicMs(), 0, wait);
  if (ending_) wait = std::min<int64_t>(wait, 55);
  readTerminal(int(wait));
  handleSignals();
  m.catchUpTimer();
  deliverQueued();
  render();
}

}  // namespace shell
