#include "tools/popup/go_to_sleep.h"

#include "core/program.h"
#include "core/run_mode.h"
#include "core/start_options.h"
#include "editor/redraw.h"
#include "kernel/kernel_interface.h"
#include "tools/popup/deliver_alarm.h"
#include "tools/popup/pop_up_state.h"
#include "screen/prompt_line.h"

namespace popup {

namespace {

constexpr int16_t kLastGoodResult = kernel::result::kAwakeDosBusy;
constexpr int16_t kInstallationAttempts = 2;

}  // namespace

PopUpState& popUpState(core::Program& p) { return p.data.get<PopUpState>(); }

void goToSleep(core::Program& p) {
  core::RunMode& mode = p.data.get<core::RunMode>();
  PopUpState& s = popUpState(p);
  kernel::KernelCallBlock& b = p.data.get<kernel::KernelCallBlock>();
  for (;;) {
    if (!mode.resident) {
      // The DOS prompt gets the plain screen back.
      p.platform.screen.clearScreen(0x07);
      p.platform.process.end();
    }
    // Started without the kernel (a test's machine): nothing answers
    // Activate and nothing wakes the program; it simply goes on.
    if (p.data.get<kernel::KernelEntries>().call.isNull()) return;
    if (s.installed) {
      // No reason is pending until the kernel gives one at the wake-up.
      b.kernelFunction = kernel::Activate;
      b.kernelArg2 = int16_t(kernel::WakeReason::None);
    } else {
      const core::StartOptions& start = p.data.get<core::StartOptions>();
      b = {kernel::Activate, start.hotKeyScan, start.hotKeyMask, start.screenCopyOption};
    }
    kernel::kernelCall(p);
    if (b.kernelResult > kLastGoodResult) {
      p.platform.screen.clearScreen(0x07);
      screen::showMessage(p, "Problem loading Veldrix. Try popping up again.");
      if (++s.failedInstallations < kInstallationAttempts) continue;
      // Trying again fails the same way: keep the editor in the foreground.
      s.failedInstallations = 0;
      mode.resident = false;
      editor::redrawWindow(p);
      return;
    }
    s.installed = true;
    s.failedInstallations = 0;
    editor::redrawWindow(p);
    if (b.kernelArg2 == int16_t(kernel::WakeReason::Alarm) && deliverAlarm(p)) continue;
    refreshIndicatorAndCursor(p);
    return;
  }
}

}  // namespace popup
