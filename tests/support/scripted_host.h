#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/hardware/clock.h"
#include "pc/hardware/event_source.h"
#include "pc/abi/key_stroke.h"
#include "pc/pc.h"

namespace testing_support {

// Thrown out of a wait when the script has nothing more to deliver.
struct ScriptFinished {};

// The 80x25 screen as text and attributes, with the cursor.
struct ScreenShot {
  std::array<std::string, 25> rows;              // 80 characters each (raw CP437 bytes)
  std::array<std::array<uint8_t, 80>, 25> attrs{};
  machine::CursorState cursor;

  // Row r (1-based), with trailing blanks removed.
  std::string row(int r) const;
  // Columns c1..c2 of row r (1-based, inclusive).
  std::string cells(int r, int c1, int c2) const;
  uint8_t attr(int r, int c) const { return attrs[r - 1][c - 1]; }
  // All rows, trailing blanks removed, joined by newlines (for messages).
  std::string text() const;
};

ScreenShot takeScreenShot(machine::Pc& pc);

// Drives a Pc with a fake clock from a script of timed events, the way the
// terminal host drives it from a real one.  Each event happens a number of
// milliseconds after the previous (keys: 1 ms apart unless told).  Timer
// ticks run as the fake clock passes their boundaries.  When the program
// waits for input and the script is used up, ScriptFinished ends the run.
class ScriptedHost : public machine::EventSource {
 public:
  ScriptedHost(machine::Pc& pc, machine::FakeClock& clock);
  ~ScriptedHost() override;

  ScriptedHost& key(machine::KeyStroke k, int64_t afterMs = 1);
  ScriptedHost& key(uint8_t scan, uint8_t modifiers = 0, int64_t afterMs = 1);
  // Plain ASCII text as the keys that type it (letters, digits, symbols,
  // blank, Enter for '\r' or '\n', Tab, Backspace for '\b', Escape for 27).
  ScriptedHost& type(std::string_view text);
  ScriptedHost& alt(char letterOrDigit);
  ScriptedHost& ctrl(uint8_t scan);
  ScriptedHost& enter() { return key(machine::scan::kEnter); }
  ScriptedHost& escape() { return key(machine::scan::kEscape); }
  // Lets time pass with nothing else happening.
  ScriptedHost& wait(int64_t ms);
  // Runs f at that moment (set BIOS bytes, inspect state, ...).
  ScriptedHost& then(std::function<void()> f, int64_t afterMs = 0);

  // Ticking (the default): the program's waits end at every timer tick, as
  // on a PC.  Sleeping: they last until the next event or the machine's
  // wake deadline, and the ticks are replayed on waking, as the terminal
  // host does.  Both must look the same to the program and the kernel.
  ScriptedHost& sleeping(bool on = true) {
    ticking_ = !on;
    return *this;
  }

  bool finished() const { return events_.empty(); }
  // Drops what the script still holds (a run that did not use it all).
  void discardScript() { events_.clear(); }
  // The screen at every moment the program waited for input with nothing
  // in the key buffer (consecutive equal screens kept once).
  const std::vector<ScreenShot>& waits() const { return waits_; }
  ScreenShot screen() const { return takeScreenShot(pc_); }

  void waitForEvents(machine::Machine& m, int64_t untilMs, machine::WaitKind kind) override;
  // Moves the fake clock to ms, running the timer ticks on the way.
  void advanceTo(int64_t ms);

  static machine::KeyStroke strokeFor(char c);

 private:
  struct Event {
    int64_t atMs;
    std::function<void()> action;
  };
  int64_t lastEventMs() const;

  machine::Pc& pc_;
  machine::FakeClock& clock_;
  std::deque<Event> events_;
  std::vector<ScreenShot> waits_;
  bool ticking_ = true;
};

}  // namespace testing_support
