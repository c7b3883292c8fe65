#pragma once
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "host/terminal/host_notifications.h"
#include "host/terminal/host_settings.h"
#include "host/terminal/key_decoder.h"
#include "host/terminal/raw_mode.h"
#include "host/terminal/screen_renderer.h"
#include "host/terminal/speaker_bell.h"
#include "pc/hardware/event_source.h"
#include "pc/pc.h"

namespace host::terminal {

// Drives the simulated PC from the real terminal: raw mode for as long as
// it lives, keys decoded into INT 9 strokes, timer ticks in real time, the
// screen drawn from video memory, and the PC's notices passed on.
class TerminalHost : public machine::EventSource {
 public:
  explicit TerminalHost(machine::Pc& pc, const HostSettings& settings = HostSettings::fromEnvironment());
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  // Shows what changed, sleeps until input, a signal or untilMs (a wake
  // deadline of the machine), replays the ticks slept through and presses
  // the keys that came.  Throws SignalExit after a
  // termination signal, and for SIGHUP when the terminal goes away.
  void waitForEvents(machine::Machine& m, int64_t untilMs, machine::WaitKind kind) override;
  // Draws what changed since the last frame.
  void render();

 private:
  static constexpr int kInput = 0, kOutput = 1;

  void probeKeyboardProtocol();
  void answerProbe();
  // Waits up to timeoutMs (-1: no limit) for bytes and decodes them.
  void readInput(int timeoutMs);
  void accept(const std::vector<TerminalInput>& inputs);
  // Presses queued keys while the BIOS buffer has room; true if any.
  bool pressQueued();
  void handleSignals();
  void updateSize();
  void writeOut(std::string_view bytes);
  void speakerChanged(int frequency);

  machine::Pc& pc_;
  HostSettings settings_;
  RawMode raw_;
  KeyDecoder decoder_;
  ScreenRenderer renderer_;
  TerminalSize size_;
  std::deque<machine::KeyStroke> queued_;
  bool keyboardFlagsOffered_ = false;
  bool awaitingAttributes_ = false;
  bool kittyPushed_ = false;
  SpeakerBell bell_;
  HostNotifications notifications_;
};

}  // namespace host::terminal
