#include "host/terminal/terminal_host.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "host/terminal/signal_exit.h"
#include "host/terminal/viewport.h"
#include "pc/abi/bios_data_area.h"

namespace host::terminal {

namespace {

namespace bda = machine::bda;

// Ask for the kitty keyboard flags, then for the device attributes: a
// terminal that knows the first answers it before the second.
constexpr char kProbe[] = "\x1b[?u\x1b[c";
constexpr char kPushDisambiguate[] = "\x1b[>1u";
constexpr char kPopKeyboardFlags[] = "\x1b[<u";
constexpr char kBell[] = "\a";
// poll's longest finite wait; anything later is "until something comes".
constexpr int64_t kLongestPollMs = 24 * 3600 * 1000;
constexpr size_t kKeyBufferSlots = machine::KeyboardBios::kBufferSlots;

int64_t monotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

TerminalHost::TerminalHost(machine::Pc& pc, const HostSettings& settings)
    : pc_(pc), settings_(settings), raw_(kInput, kOutput), decoder_(settings.escapeTimeoutMs),
      renderer_(settings.abilities), bell_(settings.bell),
      notifications_(pc.notifier.setting(), settings.clues, [this](std::string_view b) { writeOut(b); }) {
  updateSize();
  probeKeyboardProtocol();
  writeOut(notifications_.startQuery());
  pc_.machine.ports().onSpeaker([this](int frequency) { speakerChanged(frequency); });
  pc_.notifier.connect(&notifications_);
  pc_.machine.setEventSource(this);
}

TerminalHost::~TerminalHost() {
  pc_.notifier.connect(nullptr);
  pc_.machine.ports().onSpeaker(nullptr);
  if (pc_.machine.eventSource() == this) pc_.machine.setEventSource(nullptr);
  raw_.leave();
}

void TerminalHost::speakerChanged(int frequency) {
  if (bell_.changed(frequency, pc_.machine.clock().nowMs())) writeOut(kBell);
}

void TerminalHost::writeOut(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(kOutput, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; SIGHUP follows
    bytes.remove_prefix(size_t(n));
  }
}

void TerminalHost::updateSize() {
  winsize ws{};
  if (ioctl(kOutput, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
    size_ = TerminalSize{ws.ws_col, ws.ws_row};
}

void TerminalHost::probeKeyboardProtocol() {
  // Nobody waits for the answer: the first screen goes out at once and the
  // protocol is switched on whenever the reply comes, if ever.
  writeOut(kProbe);
  awaitingAttributes_ = true;
}

void TerminalHost::answerProbe() {
  awaitingAttributes_ = false;
  if (keyboardFlagsOffered_ && !kittyPushed_) {
    writeOut(kPushDisambiguate);
    raw_.setLeavePrefix(kPopKeyboardFlags);
    kittyPushed_ = true;
  }
}

void TerminalHost::readInput(int timeoutMs) {
  pollfd fd{kInput, POLLIN, 0};
  // A signal that comes after the last look at the pending one and before
  // the sleep must still end the sleep: it is let in only inside ppoll.
  sigset_t block, open;
  sigemptyset(&block);
  for (int s : RawMode::terminationSignals()) sigaddset(&block, s);
  sigprocmask(SIG_BLOCK, &block, &open);
  int ready = 0;
  if (!RawMode::pendingSignal()) {
    timespec ts{timeoutMs / 1000, long(timeoutMs % 1000) * 1000000L};
    ready = ppoll(&fd, 1, timeoutMs < 0 ? nullptr : &ts, &open);
  }
  sigprocmask(SIG_SETMASK, &open, nullptr);
  if (ready > 0) {
    char buf[4096];
    ssize_t n = ::read(kInput, buf, sizeof buf);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) throw SignalExit{SIGHUP};
    if (n > 0) accept(decoder_.feed(std::string_view(buf, size_t(n)), monotonicMs()));
  }
  accept(decoder_.expire(monotonicMs()));
}

void TerminalHost::accept(const std::vector<TerminalInput>& inputs) {
  for (const TerminalInput& in : inputs) {
    switch (in.kind) {
      case TerminalInput::Kind::Key:
        queued_.push_back(in.key);
        break;
      case TerminalInput::Kind::Text:
      case TerminalInput::Kind::Report:
        break;  // nothing the PC has a key for
      case TerminalInput::Kind::KeyboardFlagsReply:
        if (awaitingAttributes_) keyboardFlagsOffered_ = true;
        break;
      case TerminalInput::Kind::DeviceAttributesReply:
        if (awaitingAttributes_) answerProbe();
        break;
      case TerminalInput::Kind::VersionReply:
        notifications_.versionReply(in.text);
        break;
    }
  }
}

bool TerminalHost::pressQueued() {
  // While the screen cannot be shown the keys wait: nothing is done blind.
  if (!fitsScreen(size_)) return false;
  bool any = false;
  // A paste may bring more keys than the buffer holds; the rest wait here.
  while (!queued_.empty() && pc_.keyboard.keysWaiting() + 1 < kKeyBufferSlots) {
    machine::KeyStroke k = queued_.front();
    queued_.pop_front();
    pc_.keyboard.press(k);
    any = true;
  }
  return any;
}

void TerminalHost::handleSignals() {
  if (int sig = RawMode::pendingSignal()) throw SignalExit{sig};
  if (RawMode::takeResumed()) {
    if (kittyPushed_) writeOut(kPushDisambiguate);
    updateSize();
    renderer_.invalidate();
  }
  if (RawMode::takeResize()) updateSize();
}

void TerminalHost::render() {
  writeOut(renderer_.render(pc_.video.visibleCells(), pc_.video.cursor(), size_));
}

void TerminalHost::waitForEvents(machine::Machine& m, int64_t untilMs, machine::WaitKind) {
  handleSignals();
  notifications_.reap();
  // Ticks slept through come before whatever woke us, as on a PC that
  // ticked all along.
  m.catchUpTimer();
  if (pressQueued()) return;
  render();
  int64_t wait = untilMs == machine::WakeDeadlines::kNever ? kLongestPollMs
                                                           : std::clamp<int64_t>(untilMs - m.clock().nowMs(), 0, kLongestPollMs);
  if (auto d = decoder_.deadline()) wait = std::clamp<int64_t>(*d - monotonicMs(), 0, wait);
  readInput(wait >= kLongestPollMs ? -1 : int(wait));
  handleSignals();
  m.catchUpTimer();
  pressQueued();
}

}  // namespace host::terminal
