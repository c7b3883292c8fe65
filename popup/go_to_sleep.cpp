#include "popup/go_to_sleep.h"

#include "core/program.h"
#include "core/run_mode.h"

namespace popup {

void goToSleep(core::Program& p) {
  if (!p.data.get<core::RunMode>().resident) {
    // The DOS prompt gets the plain screen back.
    p.platform.screen.clearScreen(0x07);
    p.platform.process.end();
  }
  // The resident program's pop-down and wake-up join the pop-up cycle.
}

}  // namespace popup
