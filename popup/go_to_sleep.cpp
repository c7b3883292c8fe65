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
  // A resident program goes back to its main loop with the text kept.
}

}  // namespace popup
