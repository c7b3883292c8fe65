#include "support/scripted_host.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "pc/abi/bios_data_area.h"

namespace testing_support {

using machine::KeyStroke;
namespace scan = machine::scan;
namespace mod = machine::mod;

std::string ScreenShot::row(int r) const {
  std::string s = rows[r - 1];
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string ScreenShot::cells(int r, int c1, int c2) const { return rows[r - 1].substr(c1 - 1, c2 - c1 + 1); }

std::string ScreenShot::text() const {
  std::string all;
  for (int r = 1; r <= 25; ++r) all += row(r) + "\n";
  return all;
}

ScreenShot takeScreenShot(machine::Pc& pc) {
  ScreenShot s;
  const uint8_t* cells = pc.video.visibleCells();
  for (int r = 0; r < 25; ++r) {
    s.rows[r].resize(80);
    for (int c = 0; c < 80; ++c) {
      s.rows[r][c] = char(cells[(r * 80 + c) * 2]);
      s.attrs[r][c] = cells[(r * 80 + c) * 2 + 1];
    }
  }
  s.cursor = pc.video.cursor();
  return s;
}

ScriptedHost::ScriptedHost(machine::Pc& pc, machine::FakeClock& clock) : pc_(pc), clock_(clock) {
  pc_.machine.setEventSource(this);
}

ScriptedHost::~ScriptedHost() {
  if (pc_.machine.eventSource() == this) pc_.machine.setEventSource(nullptr);
}

int64_t ScriptedHost::lastEventMs() const {
  return events_.empty() ? clock_.nowMs() : std::max(events_.back().atMs, clock_.nowMs());
}

ScriptedHost& ScriptedHost::key(KeyStroke k, int64_t afterMs) {
  events_.push_back({lastEventMs() + afterMs, [this, k] { pc_.keyboard.press(k); }});
  return *this;
}

ScriptedHost& ScriptedHost::key(uint8_t s, uint8_t modifiers, int64_t afterMs) {
  return key(KeyStroke{s, modifiers, 0}, afterMs);
}

KeyStroke ScriptedHost::strokeFor(char c) {
  static const char* kRow1 = "1234567890-=";
  static const char* kRow1Shift = "!@#$%^&*()_+";
  static const char* kLetters = "qwertyuiop[]";
  static const char* kLettersShift = "QWERTYUIOP{}";
  static const char* kHome = "asdfghjkl;'`";
  static const char* kHomeShift = "ASDFGHJKL:\"~";
  static const char* kBottom = "\\zxcvbnm,./";
  static const char* kBottomShift = "|ZXCVBNM<>?";
  auto find = [](const char* set, char ch) -> int {
    for (int i = 0; set[i]; ++i)
      if (set[i] == ch) return i;
    return -1;
  };
  int i;
  if ((i = find(kRow1, c)) >= 0) return {uint8_t(0x02 + i), 0, 0};
  if ((i = find(kRow1Shift, c)) >= 0) return {uint8_t(0x02 + i), mod::kShift, 0};
  if ((i = find(kLetters, c)) >= 0) return {uint8_t(0x10 + i), 0, 0};
  if ((i = find(kLettersShift, c)) >= 0) return {uint8_t(0x10 + i), mod::kShift, 0};
  if ((i = find(kHome, c)) >= 0) return {uint8_t(0x1E + i), 0, 0};
  if ((i = find(kHomeShift, c)) >= 0) return {uint8_t(0x1E + i), mod::kShift, 0};
  if ((i = find(kBottom, c)) >= 0) return {uint8_t(0x2B + i), 0, 0};
  if ((i = find(kBottomShift, c)) >= 0) return {uint8_t(0x2B + i), mod::kShift, 0};
  switch (c) {
    case ' ': return {scan::kSpace, 0, 0};
    case '\r':
    case '\n': return {scan::kEnter, 0, 0};
    case '\t': return {scan::kTab, 0, 0};
    case '\b': return {scan::kBackspace, 0, 0};
    case 27: return {scan::kEscape, 0, 0};
    default: return {0, 0, uint8_t(c)};
  }
}

ScriptedHost& ScriptedHost::type(std::string_view text) {
  for (char c : text) key(strokeFor(c));
  return *this;
}

ScriptedHost& ScriptedHost::alt(char c) {
  KeyStroke k = strokeFor(char(std::tolower(uint8_t(c))));
  k.modifiers = mod::kAlt;
  return key(k);
}

ScriptedHost& ScriptedHost::ctrl(uint8_t s) { return key(s, mod::kCtrl); }

ScriptedHost& ScriptedHost::wait(int64_t ms) {
  events_.push_back({lastEventMs() + ms, [] {}});
  return *this;
}

ScriptedHost& ScriptedHost::then(std::function<void()> f, int64_t afterMs) {
  events_.push_back({lastEventMs() + afterMs, std::move(f)});
  return *this;
}

void ScriptedHost::advanceTo(int64_t ms) {
  if (!ticking_) {
    // A host that slept: the clock jumps, the wake replays the ticks.
    if (ms > clock_.nowMs()) clock_.setMs(ms - (clock_.nowMs() - clock_.wallMs()));
    pc_.machine.catchUpTimer();
    return;
  }
  // Step from tick boundary to tick boundary so every tick runs at its time.
  while (clock_.nowMs() < ms) {
    // A millisecond into each tick, as the host has always stepped.
    int64_t next = std::min(ms, pc_.machine.nextTickMs() + 1);
    clock_.setMs(next - (clock_.nowMs() - clock_.wallMs()));
    pc_.machine.catchUpTimer();
  }
}

void ScriptedHost::waitForEvents(machine::Machine& m, int64_t untilMs, machine::WaitKind kind) {
  if (kind == machine::WaitKind::Input && pc_.keyboard.bufferEmpty()) {
    ScreenShot s = screen();
    if (waits_.empty() || waits_.back().rows != s.rows || waits_.back().attrs != s.attrs)
      waits_.push_back(std::move(s));
    if (events_.empty()) throw testing_support::ScriptFinished{};
  }
  // A PC that ticks wakes its waiting code at every tick; a sleeping host
  // only at the deadline the code asked for.
  if (ticking_) untilMs = kind == machine::WaitKind::Input ? m.nextTickMs() + 1 : std::min(untilMs, m.nextTickMs() + 1);
  if (!events_.empty() && events_.front().atMs <= untilMs) {
    Event e = std::move(events_.front());
    events_.pop_front();
    advanceTo(e.atMs);
    e.action();
    return;
  }
  if (untilMs == machine::WakeDeadlines::kNever) throw testing_support::ScriptFinished{};
  advanceTo(untilMs);
}

}  // namespace testing_support
