#pragma once
#include <signal.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "host/shell/cp437_image.h"
#include "host/shell/burst_reader.h"
#include "host/shell/emulator.h"
#include "host/shell/hot_keys.h"
#include "host/shell/pseudo_terminal.h"
#include "host/shell/shell_input_queue.h"
#include "host/shell/shell_modes.h"
#include "host/shell/shell_renderer.h"
#include "host/terminal/host_notifications.h"
#include "host/terminal/host_settings.h"
#include "host/terminal/key_decoder.h"
#include "host/terminal/raw_mode.h"
#include "host/terminal/screen_renderer.h"
#include "host/terminal/speaker_bell.h"
#include "host/terminal/viewport.h"
#include "pc/hardware/event_source.h"
#include "pc/pc.h"

namespace shell {

class BatchCommand;
class PopupServer;

struct ShellHostOptions {
  ShellCommand command = ShellCommand::usersShell();
  int terminalIn = 0, terminalOut = 1;
  int escapeTimeoutMs = host::terminal::KeyDecoder::kDefaultEscapeTimeoutMs;
  // Which of the PC speaker's tones ring the terminal bell (VELDRIX_SOUND).
  host::terminal::BellMode bell = host::terminal::HostSettings::fromEnvironment().bell;
  // What the real terminal says it is, for the notices of the PC's
  // notifier (VELDRIX_NOTIFY=terminal).
  host::terminal::TerminalClues terminalClues = host::terminal::HostSettings::fromEnvironment().clues;
  // Whether the program logic runs now (its key wait is calling).
  std::function<bool()> programAwake = [] { return false; };
  // Called once on the program's side when the session ends, before its
  // stack unwinds: the place for the emergency copy of unsaved text.
  std::function<void()> onSessionEnd = nullptr;
  // How long a sleeping program is given to wake for the end.
  int endWakeTimeoutMs = 3000;
  // The program's hot key, as the kernel compares it (the options may
  // choose another once it is resident: setHotKey).
  HotKey hotKey{machine::mod::kCtrl | machine::mod::kAlt, machine::scan::kE};
};

// The resident host: the user's shell in a pseudo-terminal of the real
// terminal's size is the program the resident one interrupts.  Its output
// goes through the emulator; while the program sleeps the real terminal's
// main screen shows the emulator's screen (what scrolls off goes into the
// terminal's scrollback) with the modes the shell's program set; while it
// is awake the alternate screen shows video memory's 80x25 at the top left
// over the rest of the shell's screen, in the terminal's modes.  Keys from
// the terminal go through the PC keyboard (INT 9, the BIOS buffer) to
// whoever reads them; the shell gets each one as the bytes the terminal
// sent (in xterm's form), what the BIOS buffer cannot carry going around
// it in order.  The hot key, and everything after it until the program is
// awake, is the program's.
//
// One event source for both stacks: the console bridge waits here on the
// process's stack, the program logic on its own.  A timer tick or a key
// delivered from here may pop the program up (and come back much later),
// so nothing here keeps loop state across those calls: the queues are
// members, read afresh after every delivery.
//
// Construct it before the program's stack is made: it blocks the signals
// it serves (they arrive only while it polls), and a context keeps the
// signal mask it was made with.
class ShellHost : public machine::EventSource {
 public:
  ShellHost(machine::Pc& pc, ShellHostOptions options);
  ~ShellHost() override;
  ShellHost(const ShellHost&) = delete;
  ShellHost& operator=(const ShellHost&) = delete;

  void waitForEvents(machine::Machine& m, int64_t untilMs, machine::WaitKind kind) override;

  // Answers external pop-up requests from here on.
  void listenForPopups(PopupServer* server) { popups_ = server; }
  // Keeps the vx-temp command told where DOS has its batch file.
  void provideBatchCommand(BatchCommand* batch);
  // Shows a line on the shell's screen; before the shell starts (at the
  // first wait while the program sleeps) it stands above its first prompt.
  void announce(std::string_view line);

  Emulator& emulator() { return emulator_; }
  // DOS's drives, for the DOS paths the program types.
  machine::DosFileSystem& dosFileSystem();
  // The shell's pty, once it has started.
  PseudoTerminal& pty() { return *pty_; }
  // Bytes for the shell's pty, written now (the bridge's keys).
  void writeToShell(std::string_view bytes);
  // The console bridge read the word at buffer offset slot (character and
  // scan code as DOS gave them): the key goes to the shell.
  void passKey(uint16_t slot, uint16_t word, uint8_t character, uint8_t scan, bool fromKeypad);
  // The word at slot is a key from the terminal (not one the program typed).
  bool keyFromTerminal(uint16_t slot, uint16_t word) const { return shellInput_.fromTerminal(slot, word); }
  void setHotKey(HotKey key) { options_.hotKey = key; }
  bool sessionEnding() const { return ending_; }
  // The shell's size: the terminal's.
  int shellRows() const { return emulator_.rows(); }
  int shellColumns() const { return emulator_.columns(); }

 private:
  using TerminalInput = host::terminal::TerminalInput;

  bool awake() const { return options_.programAwake(); }
  void startShell();
  void handleSignals();
  void beginEnd(int signal);
  void endIfDue(machine::Machine& m);
  void updateSize();
  void pumpShell();
  void readTerminal(int timeoutMs);
  void acceptBytes(std::string_view bytes);
  void queueKeys(const std::vector<TerminalInput>& inputs);
  bool isHotKey(const machine::KeyStroke& key) const;
  std::string shellBytes(const TerminalInput& in) const;
  void splitLateEscape(std::vector<TerminalInput>& inputs) const;
  bool deliverQueued();
  bool deliverToShell();
  void writeAround(std::string_view bytes);
  void followProgram(bool awake);
  std::string leavePrefix() const;
  void servePopups();
  // force: draw a frame held back for output that streams.
  void render(bool force = false);
  // The frame held back, drawn now: before the program can wake over the
  // shell's screen image and before the session ends.
  void drawHeldFrame();
  void writeOut(std::string_view bytes);
  void speakerChanged(int frequency);

  machine::Pc& pc_;
  ShellHostOptions options_;
  sigset_t savedMask_;
  host::terminal::RawMode raw_;
  host::terminal::TerminalSize size_;
  Emulator emulator_;
  std::unique_ptr<PseudoTerminal> pty_;
  // Reads the pty while the shell pours out output; made with it.
  std::unique_ptr<BurstReader> burst_;
  host::terminal::KeyDecoder decoder_;
  ModeWatcher modeWatcher_;
  ShellRenderer shellRenderer_;
  host::terminal::ScreenRenderer screenRenderer_;
  ScreenImage screenImage_;
  std::deque<TerminalInput> queued_;
  ShellInputQueue shellInput_;
  // After the hot key: until when the keys wait for the program to wake.
  std::optional<int64_t> heldUntil_;
  // What the real terminal has from here: its modes, which screen.
  ShellModes applied_;
  bool alternateShown_ = false;
  bool mainScreenReady_ = false;
  bool cursorStyleOwed_ = false;
  // The last read of the shell's output stopped at its longest: more waits.
  bool shellPouring_ = false;
  int64_t lastFrameMs_ = 0;
  // Output read since the last frame: while it streams, a frame at most
  // every frameIntervalMs(); the one held back is drawn at its time.
  static constexpr int64_t kFrameMs = 4;
  int64_t frameIntervalMs() const;
  bool shellWrote_ = false;
  bool frameHeld_ = false;
  // A key went to the shell since the last frame that showed its output.
  bool answerDue_ = false;
  PopupServer* popups_ = nullptr;
  BatchCommand* batch_ = nullptr;
  std::optional<bool> shownAwake_;
  bool ending_ = false;
  int endSignal_ = 0;
  bool endCalledBack_ = false;
  int64_t endDeadline_ = 0;
  host::terminal::SpeakerBell bell_;
  host::terminal::HostNotifications notifications_;
};

}  // namespace shell
