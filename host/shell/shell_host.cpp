#include "host/shell/shell_host.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

#include "host/shell/batch_command.h"
#include "host/shell/popup_server.h"
#include "host/shell/shell_ended.h"
#include "host/terminal/viewport.h"
#include "host/terminal/xterm_keys.h"
#include "pc/abi/bios_data_area.h"

namespace shell {

namespace {

namespace bda = machine::bda;
using host::terminal::RawMode;

constexpr int kPcColumns = 80;
// Nothing due: sleep long; input, the shell, a signal or the socket wake it.
constexpr int kLongestPollMs = 60000;
constexpr char kBell[] = "\a";
constexpr int kReapWaitMs = 500;
constexpr uint16_t kExternalRequest = 0xFFFF;
constexpr size_t kKeyBufferSlots = machine::KeyboardBios::kBufferSlots;
// A hot key the kernel took pops the program up within a few ticks; keys
// held for it go to the shell after all should it not.
constexpr int kHotKeyHoldMs = 2000;
// While the shell writes faster than it can be shown, a frame at most this
// often: each frame redraws the screen and writes the lines scrolled off
// since the last (the last Emulator::kKeptLines of them).
constexpr int64_t kPouringFrameMs = 100;
// Output that large from one read is a burst, not an echo.
constexpr size_t kPouringBytes = 16384;
constexpr char kAlternateScreen[] = "\x1b[?1049h";
constexpr char kMainScreen[] = "\x1b[?1049l";
// The window title saved on the terminal's title stack for the run, and
// put back from there.
constexpr char kPushTitle[] = "\x1b[22;0t";
constexpr char kPopTitle[] = "\x1b[23;0t";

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

ShellCommand sized(ShellCommand c, int rows, int columns) {
  c.rows = rows;
  c.columns = columns;
  return c;
}

// Cursor keys without modifiers are sent in the form the shell's program
// asked for, whatever mode the terminal was in when it sent them.
bool plainCursorKey(const machine::KeyStroke& k) {
  namespace scan = machine::scan;
  if (k.modifiers != 0) return false;
  return k.scan == scan::kUp || k.scan == scan::kDown || k.scan == scan::kLeft || k.scan == scan::kRight ||
         k.scan == scan::kHome || k.scan == scan::kEnd;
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
      raw_(options_.terminalIn, options_.terminalOut, RawMode::Screen::Main),
      size_(sizeOf(options_.terminalOut)),
      emulator_(size_.rows, size_.columns),
      decoder_(options_.escapeTimeoutMs),
      bell_(options_.bell),
      notifications_(pc.notifier.setting(), options_.terminalClues, [this](std::string_view b) { writeOut(b); }) {
  writeOut(notifications_.startQuery());
  writeOut(kPushTitle);
  raw_.setLeavePrefix(leavePrefix());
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
  pty_ = std::make_unique<PseudoTerminal>(sized(options_.command, emulator_.rows(), emulator_.columns()));
  burst_ = std::make_unique<BurstReader>(pty_->fd());
}

ShellHost::~ShellHost() {
  pc_.notifier.connect(nullptr);
  pc_.machine.ports().onSpeaker(nullptr);
  if (pc_.machine.eventSource() == this) pc_.machine.setEventSource(nullptr);
  if (batch_) pc_.dos.fileSystem().privateFiles().onWritten(nullptr);
  burst_.reset();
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
  // The shell's answer to a key (its echo) is drawn as it comes, not paced
  // as a stream would be.
  answerDue_ = true;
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
    // Stopped, the terminal was given back as it was: modes off, main screen.
    applied_ = ShellModes{};
    alternateShown_ = false;
    cursorStyleOwed_ = true;
    shellRenderer_.invalidate();
    screenRenderer_.invalidate();
    updateSize();
  }
  if (RawMode::takeResize()) updateSize();
  if (childChanged && pty_) {
    childChanged = 0;
    if (pty_->exitStatus()) {
      burst_->handBack();
      pumpShell();  // the shell's last words
      beginEnd(0);
    }
  }
}

void ShellHost::updateSize() {
  host::terminal::TerminalSize s = sizeOf(options_.terminalOut);
  if (s == size_) return;
  size_ = s;
  if (s.rows != emulator_.rows() || s.columns != emulator_.columns()) {
    emulator_.resize(s.rows, s.columns);
    if (pty_) pty_->resize(s.rows, s.columns);
  }
  shellRenderer_.invalidate();
  screenRenderer_.invalidate();
}

void ShellHost::pumpShell() {
  if (!pty_) return;
  // What the burst reader read comes first; the host reads the pty itself
  // only once the reader has given it back.
  // Asked before the take: a reader that gives the pty back after it has
  // read bytes the take did not get leaves them for the next pump, and the
  // host must not read the newer bytes before them.
  const bool readerReads = burst_->reading();
  std::string out = burst_->take();
  if (!readerReads) {
    out += pty_->read();
    if (out.size() >= kPouringBytes) burst_->takeOver();
  }
  // With the burst reader, a take may be short only because the host woke
  // for something else: the pour goes on until the pty pauses.
  shellPouring_ = out.size() >= kPouringBytes || burst_->pouring();
  shellWrote_ = shellWrote_ || !out.empty();
  emulator_.write(out);
  modeWatcher_.write(out);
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
  drawHeldFrame();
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

bool ShellHost::isHotKey(const machine::KeyStroke& k) const {
  return k.scan != 0 && k.scan == options_.hotKey.scan && (k.modifiers & 0x0F) == options_.hotKey.shiftMask;
}

// The key as xterm sends it: as it came when it came so, else in xterm's
// form for the modes the shell's program has set.
std::string ShellHost::shellBytes(const TerminalInput& in) const {
  if (in.kind != TerminalInput::Kind::Key || !(in.foreign || plainCursorKey(in.key))) return in.bytes;
  return host::terminal::xtermBytes(in.key, modeWatcher_.modes().keys).value_or(in.bytes);
}

// An Escape that waited alone for the next read is the Escape key, never
// merged with what came next into an Alt key, unless the two are the hot key.
void ShellHost::splitLateEscape(std::vector<TerminalInput>& inputs) const {
  if (inputs.empty()) return;
  const TerminalInput& first = inputs.front();
  if (first.kind != TerminalInput::Kind::Key || first.bytes.size() < 2 || first.bytes[0] != '\x1b' ||
      first.bytes[1] == '[' || first.bytes[1] == 'O' || first.bytes[1] == '\x1b' || isHotKey(first.key))
    return;
  host::terminal::KeyDecoder alone;
  std::vector<TerminalInput> split = alone.feed("\x1b", 0);
  for (TerminalInput& e : alone.expire(options_.escapeTimeoutMs)) split.push_back(std::move(e));
  host::terminal::KeyDecoder rest;
  for (TerminalInput& r : rest.feed(std::string_view(first.bytes).substr(1), 0)) split.push_back(std::move(r));
  for (TerminalInput& r : rest.expire(options_.escapeTimeoutMs)) split.push_back(std::move(r));
  inputs.erase(inputs.begin());
  inputs.insert(inputs.begin(), split.begin(), split.end());
}

void ShellHost::acceptBytes(std::string_view bytes) {
  if (awake()) {
    queueKeys(decoder_.feed(bytes, monotonicMs()));
    return;
  }
  bool escapeWaited = decoder_.escapeWaits();
  std::vector<TerminalInput> inputs = decoder_.feed(bytes, monotonicMs());
  if (escapeWaited) splitLateEscape(inputs);
  queueKeys(inputs);
}

void ShellHost::queueKeys(const std::vector<TerminalInput>& inputs) {
  for (const TerminalInput& in : inputs) {
    if (in.kind == TerminalInput::Kind::Key || in.kind == TerminalInput::Kind::Text ||
        in.kind == TerminalInput::Kind::Report)
      queued_.push_back(in);
    if (in.kind == TerminalInput::Kind::VersionReply) notifications_.versionReply(in.text);
  }
}

void ShellHost::writeAround(std::string_view bytes) {
  if (bytes.empty()) return;
  startShell();
  if (pty_) pty_->write(bytes);
}

void ShellHost::passKey(uint16_t slot, uint16_t word, uint8_t character, uint8_t scan, bool fromKeypad) {
  if (std::optional<std::string> bytes = shellInput_.read(slot, word)) {
    writeToShell(*bytes);
  } else {
    // Typed by the program: as the emulator's modes call for.
    emulator_.key(character, scan, fromKeypad);
    writeToShell(emulator_.takeOutput());
  }
  if (pc_.keyboard.keysWaiting() == 0) writeAround(shellInput_.aroundNow());
}

// Asleep: each key into the BIOS buffer while it has room, noted with the
// bytes it goes to the shell as.
bool ShellHost::deliverToShell() {
  bool any = false;
  while (!queued_.empty()) {
    if (heldUntil_) {
      if (monotonicMs() < *heldUntil_) return any;
      heldUntil_.reset();
    }
    TerminalInput& front = queued_.front();
    if (front.kind != TerminalInput::Kind::Key) {
      shellInput_.around(std::move(front.bytes), front.kind == TerminalInput::Kind::Report);
      queued_.pop_front();
      any = true;
      continue;
    }
    if (pc_.keyboard.keysWaiting() + 1 >= kKeyBufferSlots) return any;
    machine::Memory& mem = pc_.machine.memory();
    const uint16_t tailBefore = mem.read16(bda::kSegment, bda::kKeyBufferTail);
    const bool hot = isHotKey(front.key);
    // The hot key's bytes never reach the shell, even when the kernel
    // leaves it in the buffer (in the quiet second).
    std::string bytes = hot ? std::string() : shellBytes(front);
    machine::KeyStroke key = front.key;
    queued_.pop_front();
    any = true;
    // A hot key wakes the program over the screen image as it stands.
    if (hot) drawHeldFrame();
    pc_.keyboard.press(key);
    if (mem.read16(bda::kSegment, bda::kKeyBufferTail) != tailBefore) {
      shellInput_.stored(tailBefore, mem.read16(bda::kSegment, tailBefore), std::move(bytes));
    } else if (hot) {
      // Taken: the program pops up, and what follows is its own.
      heldUntil_ = monotonicMs() + kHotKeyHoldMs;
      return any;
    } else {
      shellInput_.around(std::move(bytes), false);  // a key the BIOS has no word for
    }
  }
  return any;
}

bool ShellHost::deliverQueued() {
  bool any = false;
  // Read afresh after every delivery: a key may have woken the program
  // and this may run again only after it has gone back to sleep.
  for (;;) {
    if (awake()) {
      heldUntil_.reset();
      // The program has no use for what is not a key.
      while (!queued_.empty() && queued_.front().kind != TerminalInput::Kind::Key) queued_.pop_front();
      if (queued_.empty() || pc_.keyboard.keysWaiting() + 1 >= kKeyBufferSlots) return any;
      machine::KeyStroke key = queued_.front().key;
      queued_.pop_front();
      pc_.keyboard.press(key);
      any = true;
      continue;
    }
    bool delivered = deliverToShell();
    any |= delivered;
    if (pc_.keyboard.keysWaiting() == 0 && !shellInput_.empty()) {
      writeAround(shellInput_.aroundNow());
      any = true;
    }
    if (!delivered || awake()) return any;
  }
}

void ShellHost::readTerminal(int timeoutMs) {
  // The pty's output comes from the burst reader while it reads.
  const bool burstReading = pty_ && burst_->reading();
  // An ended pty stays readable (hung up) until the program has woken to
  // end the session: asking it again would only spin.
  const bool ptyToRead = pty_ && !burstReading && !pty_->ended();
  std::vector<pollfd> fds = {{options_.terminalIn, POLLIN, 0},
                             {pty_ ? pty_->fd() : -1, short(ptyToRead ? POLLIN : 0), 0},
                             {pty_ ? burst_->wakeFd() : -1, POLLIN, 0},
                             {-1, POLLIN, 0}};
  if (pty_ && pty_->writePending()) fds[1].events |= POLLOUT;
  if (fds[1].events == 0) fds[1].fd = -1;
  if (popups_) {
    fds[3].fd = popups_->fd();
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
    if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) || fds[2].revents) pumpShell();
    if (fds[1].revents & POLLOUT) pty_->flush();
    if (std::any_of(fds.begin() + 3, fds.end(), [](const pollfd& f) { return f.revents != 0; })) servePopups();
  }
  queueKeys(decoder_.expire(monotonicMs()));
}

void ShellHost::servePopups() {
  // A request while the program is awake does nothing, and says so.
  if (!popups_->takeRequests(!awake())) return;
  pc_.machine.memory().write16(bda::kSegment, bda::kKeyBufferLastSlot, kExternalRequest);
}

std::string ShellHost::leavePrefix() const {
  std::string out = modeChanges(applied_, ShellModes{});
  out += kPopTitle;
  if (alternateShown_) out += kMainScreen;
  return out;
}

// The real terminal follows who has it: the program (alternate screen,
// the terminal's own modes) or the shell (the screen its program chose,
// the modes it set).
void ShellHost::followProgram(bool isAwake) {
  std::string out;
  if (!shownAwake_ || *shownAwake_ != isAwake) {
    if (isAwake) {
      // The keys in the BIOS buffer are the program's now.
      writeAround(shellInput_.takeReports());
      heldUntil_.reset();
    } else {
      cursorStyleOwed_ = true;
    }
    shellRenderer_.invalidate();
    screenRenderer_.invalidate();
  }
  const ShellModes target = isAwake ? ShellModes{} : modeWatcher_.modes();
  const bool alternate = isAwake || emulator_.altScreen();
  bool leaveChanged = false;
  if (alternate != alternateShown_) {
    out += alternate ? kAlternateScreen : kMainScreen;
    alternateShown_ = alternate;
    shellRenderer_.invalidate();
    screenRenderer_.invalidate();
    leaveChanged = true;
  }
  if (target != applied_) {
    out += modeChanges(applied_, target);
    // The program's title is the one the terminal had: off the stack.
    if (applied_.title && !target.title) out += std::string(kPopTitle) + kPushTitle;
    applied_ = target;
    leaveChanged = true;
  }
  if (!isAwake && cursorStyleOwed_) {
    out += "\x1b[" + std::to_string(target.cursorStyle) + " q";
    cursorStyleOwed_ = false;
  }
  if (!isAwake && !alternate && !mainScreenReady_) {
    // What the terminal showed goes up into its scrollback, as a shell's
    // first lines would push it.
    for (int r = 0; r < size_.rows; ++r) out += "\r\n";
    mainScreenReady_ = true;
  }
  writeOut(out);
  if (leaveChanged) raw_.setLeavePrefix(leavePrefix());
}

void ShellHost::render(bool force) {
  bool isAwake = awake();
  const int64_t now = monotonicMs();
  if (!isAwake && !force && !answerDue_ && shownAwake_ == false && (shellWrote_ || shellPouring_) &&
      now < lastFrameMs_ + frameIntervalMs()) {
    frameHeld_ = true;
    return;
  }
  if (shellWrote_) answerDue_ = false;
  frameHeld_ = shellWrote_ = false;
  lastFrameMs_ = now;
  bool changedHands = !shownAwake_ || *shownAwake_ != isAwake;
  followProgram(isAwake);
  if (isAwake) {
    // Video memory's 80x25 at the top left, the shell's screen around it.
    if (screenRenderer_.redrawsAll(size_)) shellRenderer_.invalidate();
    std::string out = screenRenderer_.render(pc_.video.visibleCells(), pc_.video.cursor(), size_);
    if (host::terminal::fitsScreen(size_) && (size_.columns > kPcColumns || size_.rows > host::terminal::kScreenRows)) {
      if (!out.empty()) shellRenderer_.forgetCursorAndPen();
      host::terminal::Viewport view = host::terminal::viewportFor(size_, pc_.video.cursor().row);
      ShellFrame frame{size_.rows, size_.columns, false, view.rowCount, kPcColumns};
      std::string around = shellRenderer_.render(emulator_, frame);
      if (!around.empty()) {
        out += around;
        // The cursor back where the program has it.
        screenRenderer_.forgetCursorAndPen();
        out += screenRenderer_.render(pc_.video.visibleCells(), pc_.video.cursor(), size_);
      }
    }
    writeOut(out);
  } else {
    // Back asleep, the kernel has put back the screen it saved; the shell
    // has moved on since, so its image is written again.
    if (emulator_.takeChanged() || changedHands) screenImage_.write(emulator_, pc_.machine);
    ShellFrame frame{size_.rows, size_.columns, !alternateShown_, 0, 0};
    writeOut(shellRenderer_.render(emulator_, frame));
    if (!alternateShown_) emulator_.forgetScrolledOff();
    if (emulator_.takeBell()) writeOut(kBell);
  }
  shownAwake_ = isAwake;
}

int64_t ShellHost::frameIntervalMs() const { return shellPouring_ ? kPouringFrameMs : kFrameMs; }

void ShellHost::drawHeldFrame() {
  if (frameHeld_ || shellPouring_) render(true);
}

void ShellHost::waitForEvents(machine::Machine& m, int64_t untilMs, machine::WaitKind) {
  if (!awake()) startShell();
  handleSignals();
  notifications_.reap();
  endIfDue(m);
  pumpShell();
  // A tick may pop the program up over the shell's screen image.
  if (m.timerTickDue()) drawHeldFrame();
  // Ticks slept through come before whatever woke us (the kernel's quiet
  // second, its alarm minute), as on a PC that ticked all along.
  m.catchUpTimer();
  if (deliverQueued()) return;
  render();
  int64_t wait = std::clamp<int64_t>(untilMs - m.clock().nowMs(), 0, kLongestPollMs);
  if (auto d = decoder_.deadline()) wait = std::clamp<int64_t>(*d - monotonicMs(), 0, wait);
  if (heldUntil_) wait = std::clamp<int64_t>(*heldUntil_ - monotonicMs(), 0, wait);
  // A frame put off is drawn at its time, in a burst once the burst pauses that long.
  if (frameHeld_ || shellPouring_) wait = std::clamp<int64_t>(lastFrameMs_ + frameIntervalMs() - monotonicMs(), 0, wait);
  if (ending_) wait = std::min<int64_t>(wait, 55);
  readTerminal(int(wait));
  handleSignals();
  if (m.timerTickDue()) drawHeldFrame();
  m.catchUpTimer();
  deliverQueued();
  render();
}

}  // namespace shell
