#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "host/shell/console_bridge.h"
#include "host/shell/emulator.h"
#include "host/shell/popup_server.h"
#include "host/shell/popup_socket.h"
#include "host/shell/shell_host.h"
#include "kernel/hot_key.h"
#include "kernel/kernel_interface.h"
#include "kernel/resident_kernel.h"
#include "pc/abi/bios_data_area.h"
#include "pc/hardware/clock.h"
#include "pc/pc.h"
#include "platform/platform.h"
#include "support/temporary_directory.h"

namespace shell_testing {

using testing_support::TemporaryDirectory;

inline int64_t monotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The user's real terminal, played by the test: a pty whose slave side
// the host takes as its terminal; what the host draws is read from the
// master side into an emulator of its own, so the test sees the screen
// the user would see.
class UserTerminal {
 public:
  explicit UserTerminal(int rows = 25, int columns = 80) : view_(rows, columns) {
    winsize ws{};
    ws.ws_row = uint16_t(rows);
    ws.ws_col = uint16_t(columns);
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) std::abort();
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~UserTerminal() {
    close(master_);
    if (slave_ >= 0) close(slave_);
  }
  int slave() const { return slave_; }
  void type(std::string_view bytes) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    (void)n;
  }
  // Reads what the host drew so far.
  void pump() {
    char buf[65536];
    for (;;) {
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      view_.write(std::string_view(buf, size_t(n)));
      drawn_.append(buf, size_t(n));
      if (drawn_.size() > (1u << 20)) drawn_.erase(0, drawn_.size() - (1u << 16));
    }
    view_.takeOutput();  // the view's own answers go nowhere
  }
  std::string row(int r) { return view_.rowText(r); }
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    for (int r = 0; r < view_.rows(); ++r) out.push_back(view_.rowText(r));
    return out;
  }
  bool shows(std::string_view text) {
    for (const std::string& r : rows())
      if (r.find(text) != std::string::npos) return true;
    return false;
  }
  // For a failure message: the screen as the user would see it.
  std::string screenText() {
    std::string out;
    for (const std::string& r : rows()) out += r + "\n";
    return out;
  }
  shell::Emulator& view() { return view_; }
  void resize(int rows, int columns) {
    winsize ws{};
    ws.ws_row = uint16_t(rows);
    ws.ws_col = uint16_t(columns);
    ioctl(master_, TIOCSWINSZ, &ws);
    view_.resize(rows, columns);
  }
  const std::string& drawn() const { return drawn_; }
  void closeSlave() {
    close(slave_);
    slave_ = -1;
  }
  void hangUp() {
    close(master_);
    master_ = open("/dev/null", O_RDWR);
  }

 private:
  int master_ = -1, slave_ = -1;
  shell::Emulator view_;
  std::string drawn_;
};

// A clock that starts where a test wants it and runs on in real time.
class RunningClock : public machine::Clock {
 public:
  explicit RunningClock(const machine::DateTime& start)
      : startMs_(compose(start)), realStart_(monotonicMs()) {}
  int64_t wallMs() override { return startMs_ + (monotonicMs() - realStart_); }

 private:
  int64_t startMs_, realStart_;
};

struct ShellRigOptions {
  int rows = 25, columns = 80;
  bool utf8 = false;  // the locale the shell's line discipline is set for
  machine::DateTime start{2026, 12, 23, 10, 0, 0, 0, 3};
  std::vector<std::string> environment;
  std::function<void()> onSessionEnd = nullptr;
  // The PC's notifier, and what the terminal says it is (nothing, unless
  // a test says so: not the environment the tests run in).
  machine::NotifySetting notify;
  host::terminal::TerminalClues clues;
};

// What the minimal program side saw at one wake-up.
struct Wake {
  int16_t reason = 0;
  int16_t result = 0;
};

// The whole resident arrangement over a real shell: the host over the
// test's terminal, DOS having loaded the program, the kernel running a
// minimal program side (it draws a screen of its own and waits for Alt-Q),
// and the console bridge as the interrupted program on the test's stack.
class ShellRig {
 public:
  using Options = ShellRigOptions;
  static constexpr uint16_t kAltQ = 0x1000;  // scan 10h, character 0

  explicit ShellRig(const Options& o = Options())
      : options(o), terminal(o.rows, o.columns), clock(o.start), pc(clock, settingsFor(dir, o.notify)), platform(pc.machine),
        host(pc, hostOptions(o)), psp(pc.dos.loadProgram("C:\\VELDRIX.EXE")), layout{psp},
        program(platform, layout.dataSegment()), kernel(pc.machine) {}

  shell::ShellHostOptions hostOptions(const Options& o) {
    shell::ShellHostOptions h;
    h.command.program = "/bin/sh";
    h.command.directory = dir.path();
    h.command.environment = {"PS1=$ ", "ENV=", "TERM=xterm-256color", "HOME=" + dir.path()};
    h.command.utf8 = o.utf8;
    for (const std::string& e : o.environment) h.command.environment.push_back(e);
    h.terminalIn = h.terminalOut = terminal.slave();
    h.bell = host::terminal::BellMode::Tones;  // whatever VELDRIX_SOUND says
    h.programAwake = [this] { return kernelStarted && kernel.programAwake(); };
    h.onSessionEnd = o.onSessionEnd;
    h.terminalClues = o.clues;
    return h;
  }

  static machine::PcSettings settingsFor(TemporaryDirectory& d, const machine::NotifySetting& notify) {
    machine::PcSettings s;
    s.notify = notify;
    s.ems.pages = 64;
    std::filesystem::create_directories(d.path() + "/c");
    s.dos.drives = {machine::DriveSetting{'C', d.path() + "/c"}};
    s.dos.startDirectory = d.path() + "/c";
    return s;
  }

  // The program side: installs with the default hot key (and an alarm
  // when armed before), then at every wake-up records it, draws its
  // screen, runs onWake, and waits for Alt-Q, calling awakeStep at each
  // wait; onWake returning false goes back to sleep at once.
  std::function<bool(const Wake&)> onWake = nullptr;
  std::function<void()> awakeStep = nullptr;
  std::function<void()> beforeInstall = nullptr;
  // Shown once resident, as the app shows the resident message.
  std::string announcement;

  void goResident() {
    kernelStarted = true;
    kernel.kernelStart(program, [this] {
      if (beforeInstall) beforeInstall();
      auto& b = program.data.get<kernel::KernelCallBlock>();
      b = {kernel::Activate, int16_t(kernel::kDefaultHotKeyScan), int16_t(kernel::kDefaultHotKeyShift), 0};
      kernel::kernelCall(program);
      if (b.kernelResult > 1) return;
      for (;;) {
        Wake w{b.kernelArg2, b.kernelResult};
        wakes.push_back(w);
        drawProgramScreen();
        bool stay = !onWake || onWake(w);
        if (stay)
          while (programKey() != kAltQ) {
          }
        b.kernelFunction = kernel::Activate;
        kernel::kernelCall(program);
      }
    });
    command = pc.dos.loadProgram("C:\\COMMAND.COM");
    if (!announcement.empty()) host.announce(announcement);
    // The hot key is live once the quiet second after installation is over.
    runUntil([this] { return kernel.state().quietTicks == 0; });
  }

  void drawProgramScreen() {
    machine::Memory& mem = pc.machine.memory();
    for (int i = 0; i < 80 * 25; ++i) {
      mem.write8(0xB800, uint16_t(i * 2), ' ');
      mem.write8(0xB800, uint16_t(i * 2 + 1), 0x1F);
    }
    std::string title = "VELDRIX EDITOR " + std::to_string(wakes.size());
    for (size_t i = 0; i < title.size(); ++i) mem.write8(0xB800, uint16_t(i * 2), uint8_t(title[i]));
  }

  // The program side's screen shows on the user's terminal.
  bool programShown() { return terminal.row(0).rfind("VELDRIX EDITOR", 0) == 0; }
  // At the wake-ups: once the program's screen shows, the terminal's rows
  // into seen (the first time), and Alt-Q.
  void takeScreenAndLeave(std::vector<std::string>& seen) {
    awakeStep = [this, &seen] {
      terminal.pump();
      if (seen.empty() && programShown()) {
        seen = terminal.rows();
        terminal.type("\x1bq");
      }
    };
  }

  // The host sleeps until something happens; a test that looks at the
  // terminal between waits asks it to come back every few milliseconds.
  class PollingDeadline {
   public:
    explicit PollingDeadline(machine::Machine& m) : m_(m) {
      id_ = m_.wakeDeadlines().add("test polling", [](int64_t now) { return now + kEveryMs; });
    }
    ~PollingDeadline() { m_.wakeDeadlines().remove(id_); }
    PollingDeadline(const PollingDeadline&) = delete;
    PollingDeadline& operator=(const PollingDeadline&) = delete;

   private:
    static constexpr int64_t kEveryMs = 20;
    machine::Machine& m_;
    int id_;
  };

  // A key through the BIOS, waiting through the host.
  uint16_t programKey() {
    // A test that forgets to answer must fail, not hang.
    int64_t giveUp = monotonicMs() + 20000;
    PollingDeadline polling(pc.machine);
    for (;;) {
      if (monotonicMs() > giveUp) throw std::runtime_error("the program side waited for a key too long");
      machine::Registers r;
      r.setAh(0x01);
      pc.machine.interrupt(0x16, r);
      if (!r.zero()) {
        r = {};
        pc.machine.interrupt(0x16, r);
        programKeys.push_back(r.ax);
        return r.ax;
      }
      if (awakeStep) awakeStep();
      pc.machine.waitForEvent();
    }
  }

  // Runs the interrupted side (the bridge) until done() holds or the time
  // runs out; the user's terminal is read all along.
  bool runUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    int64_t until = monotonicMs() + timeoutMs;
    PollingDeadline polling(pc.machine);
    shell::ConsoleBridge bridge(pc.machine, host);
    for (;;) {
      terminal.pump();
      if (done()) return true;
      if (monotonicMs() > until) return false;
      if (bridge.passOneKey()) continue;
      machine::Registers idle;
      pc.machine.interrupt(0x28, idle);
      pc.machine.waitForEvent();
    }
  }
  bool runUntilShown(std::string_view text, int timeoutMs = 10000) {
    return runUntil([&] { return terminal.shows(text); }, timeoutMs);
  }

  Options options;
  TemporaryDirectory dir{"veldrix-shell"};
  UserTerminal terminal;
  RunningClock clock;
  machine::Pc pc;
  platform::Platform platform;
  shell::ShellHost host;
  uint16_t psp;
  kernel::MemoryLayout layout;
  core::Program program;
  std::vector<Wake> wakes;
  // Every key the program side read, in order.
  std::vector<uint16_t> programKeys;
  uint16_t command = 0;
  bool kernelStarted = false;
  // Last, so that it goes first: it unwinds the program side's stack.
  kernel::ResidentKernel kernel;
};

// XDG_RUNTIME_DIR for the length of a test.
class RuntimeDirectory {
 public:
  RuntimeDirectory() {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    if (old) old_ = old;
    had_ = old != nullptr;
    chmod(dir_.path().c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", dir_.path().c_str(), 1);
  }
  ~RuntimeDirectory() {
    if (had_) setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
  }
  const std::string& path() const { return dir_.path(); }

 private:
  TemporaryDirectory dir_;
  std::string old_;
  bool had_ = false;
};

// A rig's host answering pop-up requests on a socket in a private runtime
// directory, as a resident run's does; resident with Alt-Q as the program's
// only key, at the shell's prompt once started.
struct ListeningHost {
  explicit ListeningHost(ShellRig& rig)
      : dir(*shell::popupDirectory(true)), server(shell::popupSocketPath(dir, getpid()), getuid()) {
    rig.host.listenForPopups(&server);
    rig.awakeStep = [&rig] { rig.terminal.type("\x1bq"); };
  }
  std::string dir;
  shell::PopupServer server;
};

}  // namespace shell_testing
