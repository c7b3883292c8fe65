#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/alarm_queue.h"
#include "core/alarm_state.h"
#include "core/program.h"
#include "core/run_mode.h"
#include "commands/program_start.h"
#include "pc/abi/bios_data_area.h"
#include "tools/popup/pop_up_state.h"
#include "screen/status_line.h"
#include "support/program_fixture.h"

namespace popup_tests {

namespace bda = machine::bda;

// The program after start-up on a PC with a fake clock, without the
// resident kernel: Activate and the alarm calls do nothing there, so a
// resident program's goToSleep comes straight back as if woken.
struct PopUpRig {
  // Resident by /M.
  explicit PopUpRig(machine::DateTime start = {2026, 12, 22, 10, 0, 0, 0, 2}, bool resident = true,
                    machine::PcSettings settings = {})
      : owned(std::make_unique<testing_support::ProgramFixture>(start, std::move(settings),
                                                                resident ? "/M" : "")),
        f(*owned), p(f.program), keys(f.host) {
    commands::startUp(p);
  }

  machine::Memory& memory() { return f.pc.machine.memory(); }
  uint16_t word(uint16_t offset) { return memory().read16(bda::kSegment, offset); }
  void setWord(uint16_t offset, uint16_t v) { memory().write16(bda::kSegment, offset, v); }

  // The keys the BIOS hands out now, as keystroke text (an extended key as
  // character 0 and its scan code).
  std::string keysWaiting() {
    std::string s;
    while (auto k = p.platform.keyboard.readKeyNoWait()) {
      if (k->extended()) s += '\0';
      s += char(k->extended() ? k->scan : k->character);
    }
    return s;
  }

  core::AlarmQueue& queue() { return core::alarmQueue(p); }
  core::AlarmState& alarm() { return core::alarmState(p); }
  char alarmMark() { return screen::statusLine(p).text[screen::status::kAlarmMark - 1]; }

  std::unique_ptr<testing_support::ProgramFixture> owned;
  testing_support::ProgramFixture& f;
  core::Program& p;
  testing_support::ScriptedHost& keys;
};

class PopUpTest : public ::testing::Test, public PopUpRig {};

}  // namespace popup_tests
