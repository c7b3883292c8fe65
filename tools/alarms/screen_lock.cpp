#include "tools/alarms/screen_lock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/program.h"
#include "editor/redraw.h"
#include "screen/color_scheme.h"
#include "screen/prompt_line.h"
#include "screen/screen_writer.h"
#include "screen/sounds.h"
#include "screen/status_line.h"

namespace alarms {

namespace {

constexpr std::string_view kLockMessage = "     Machine is in use. Do not touch.    ";
static_assert(kLockMessage.size() == LockState::kLetters);
constexpr int kLockBase = 40 - LockState::kLetters / 2;  // letter k stands in column 20 + k
constexpr int kStartRow = 12, kFirstTarget = 11, kRows = 25;
constexpr int kPauseBase = 8, kPauseSpread = 10;  // 8 to 18 ticks
constexpr int kBeepFrequency = 880;
constexpr double kBeepTicks = 2, kBeepGapTicks = 1;

// Overwrites the bytes, so that nothing of the text stays behind.
void wipe(std::string& s) {
  std::fill(s.begin(), s.end(), '\0');
  s.clear();
}

// The prompt leaves every answer in line 0; the BIOS ring keeps the keys it
// has handed out.  Both are cleared after each password question.
void wipeTypedPassword(core::Program& p, screen::LineAnswer& answer) {
  wipe(answer.text);
  p.text.blankLine(0);
  p.text.usedLength[0] = 0;
  platform::Keyboard& k = p.platform.keyboard;
  const uint16_t head = k.bufferHead();
  // Only the free slots, from the tail round to the head: keys still
  // waiting stay.
  for (uint16_t at = k.bufferTail(); at != head;) {
    k.writeBufferByte(at, 0);
    k.writeBufferByte(uint16_t(at + 1), 0);
    at = uint16_t(at + 2 == platform::Keyboard::kBufferEnd ? platform::Keyboard::kBufferFirstSlot : at + 2);
  }
}

void wipePassword(LockState& s) {
  std::memset(s.lockPassword.chars, 0, sizeof s.lockPassword.chars);
  s.lockPassword.length = 0;
}

int nearest(double v) { return int(std::nearbyint(v)); }  // a half to the even neighbour

class Lock {
 public:
  Lock(core::Program& p, LockState& s) : p_(p), s_(s), attr_(screen::colors(p).normalAttr) {}

  void run() {
    for (int k = 1; k <= LockState::kLetters; ++k) s_.letterRow[k] = kStartRow;
    p_.platform.screen.clearScreen(attr_);
    p_.platform.screen.setCursor(kStartRow, kLockBase + 1);
    p_.platform.screen.showCursor(false);
    p_.platform.screen.consoleWrite(kLockMessage, attr_);
    waitForNextSecond();
    s_.allOnTarget = false;
    s_.targetRow = kFirstTarget;
    for (;;) {
      const int k = nearest(random() * (LockState::kLetters - 1) + 1);
      s_.allOnTarget = std::all_of(s_.letterRow + 1, s_.letterRow + LockState::kLetters + 1,
                                   [&](int16_t r) { return r == s_.targetRow; });
      if (s_.allOnTarget) {
        waitForNextSecond();
        int d;
        do d = nearest(random() * (kRows - 1) + 1);
        while (d == s_.targetRow);
        s_.targetRow = int16_t(d);
        s_.allOnTarget = false;
      }
      if (s_.letterRow[k] == s_.targetRow) continue;
      moveLetterDown(k);
      pause(nearest(random() * kPauseSpread + kPauseBase));
      const auto first = p_.platform.keyboard.readKeyNoWait();
      const auto second = p_.platform.keyboard.readKeyNoWait();
      if (first == second) continue;
      if (passwordGiven()) return;
    }
  }

 private:
  double random() { return p_.platform.random.next(); }

  void put(char c, int row, int column) {
    p_.platform.screen.setCursor(row, column);
    p_.platform.screen.consoleWrite(std::string_view(&c, 1), attr_);
  }

  void moveLetterDown(int k) {
    const int column = kLockBase + k;
    put(' ', s_.letterRow[k], column);
    s_.letterRow[k] = int16_t(s_.letterRow[k] == kRows ? 1 : s_.letterRow[k] + 1);
    put(kLockMessage[size_t(k - 1)], s_.letterRow[k], column);
    p_.platform.screen.setCursor(kStartRow, kLockBase + 1);
  }

  void waitForNextSecond() {
    const std::string shown = p_.platform.clock.timeText();
    while (p_.platform.clock.timeText() == shown) p_.platform.keyboard.idleUntilNextSecond();
  }

  // On the tick count; a count that goes backwards (midnight) ends it.
  void pause(int ticks) {
    const uint32_t start = p_.platform.clock.ticks();
    for (;;) {
      const uint32_t now = p_.platform.clock.ticks();
      if (now < start || now - start >= uint32_t(ticks)) return;
      p_.platform.keyboard.idleUntilTick(start + uint32_t(ticks));
    }
  }

  bool passwordGiven() {
    screen::LineAnswer answer = screen::inputLineMasked(p_, "Enter password: ");
    const bool right = answer.text == s_.lockPassword.view();
    wipeTypedPassword(p_, answer);
    if (right) return true;
    for (int i = 0; i < 2; ++i) beep();
    // The question goes, so the next one is seen to be new; letters on
    // row 25 come back as they move.
    screen::ScreenWriter(p_).write(std::string(80, ' '), 0, kRows, 1, attr_);
    p_.platform.screen.showCursor(false);
    return false;
  }

  void beep() {
    if (screen::sounds(p_).clickFrequency > 0) p_.platform.speaker.sound(kBeepFrequency, kBeepTicks);
    p_.platform.speaker.rest(kBeepGapTicks);
  }

  core::Program& p_;
  LockState& s_;
  uint8_t attr_;
};

}  // namespace

void screenLockCommand(core::Program& p) {
  LockState& s = p.data.get<LockState>();
  // A new sequence for every lock, from the clock.
  p.platform.random.seed((uint64_t(p.platform.clock.ticks()) << 20) ^ uint64_t(p.platform.clock.date().day));
  screen::LineAnswer answer = screen::inputLineMasked(p, "Enter password for restoring machine: ");
  s.lockPassword = answer.text;  // Escape locks too, with what was typed
  wipeTypedPassword(p, answer);
  try {
    Lock(p, s).run();
  } catch (...) {
    wipePassword(s);
    throw;
  }
  wipePassword(s);
  p.platform.screen.clearScreen(screen::colors(p).normalAttr);
  editor::redrawWindow(p);
  p.platform.screen.showCursor(true);
}

}  // namespace alarms
