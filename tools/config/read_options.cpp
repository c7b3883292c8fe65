#include "tools/config/read_options.h"

#include <string>
#include <string_view>

#include "tools/config/option_messages.h"
#include "tools/config/option_reading.h"
#include "core/program.h"
#include "core/run_mode.h"
#include "core/start_options.h"
#include "tools/files/data_file.h"
#include "kernel/kernel_interface.h"
#include "screen/color_scheme.h"
#include "screen/prompt_line.h"
#include "screen/sounds.h"
#include "screen/status_line.h"

namespace config {

namespace {

constexpr uint8_t kDosScreenAttr = 0x07;

void printLine(core::Program& p, std::string_view text) {
  p.platform.screen.consoleWrite(std::string(text) + "\r\n", kDosScreenAttr);
}

[[noreturn]] void endWith(core::Program& p, std::string_view message, bool waitForKey) {
  printLine(p, message);
  if (waitForKey) screen::waitForKey(p);
  p.platform.process.end(kOptionFailureExit);
}

void useDiskSwap(core::Program& p, std::string_view directory) {
  // Handed to the kernel by its offset in the data segment.
  kernel::SwapDirectoryText& dir = p.data.get<kernel::SwapDirectoryText>();
  dir.path = directory;
  kernel::KernelCallBlock& b = p.data.get<kernel::KernelCallBlock>();
  // Without a kernel to answer, the result stays "not offered".
  b = {kernel::UseDiskSwap, 0, int16_t(kernel::dataSegmentOffset(p, &dir.path)), kernel::result::kNotOffered};
  kernel::kernelCall(p, b);
  if (b.kernelResult == kernel::result::kDosTooOld) endWith(p, kDiskSwapNeedsDos3, true);
  if (b.kernelResult != kernel::result::kOk) endWith(p, cannotUseSwapDirectory(directory), true);
}

void apply(core::Program& p, const OptionValues& v) {
  p.data.get<core::RunMode>().resident = v.residentMode;
  screen::ColorScheme& c = screen::colors(p);
  c.foreColor = v.foreColor;
  c.backColor = v.backColor;
  c.highColor = v.highColor;
  // The sound settings start as the sounds-on values; /Q silences them.
  if (v.quiet) screen::sounds(p).silence();
  files::DataDirectory& d = files::dataDirectoryRecord(p);
  d.dir = v.dataDir.view();
  d.chosen = !v.dataDir.empty();
  // The installation's first Activate takes the hot key and the
  // screen-copy option from here.
  p.data.get<kernel::KernelCallBlock>() = {kernel::Activate, v.hotKeyScan, v.hotKeyMask, v.screenCopyOption};
  core::StartOptions& start = p.data.get<core::StartOptions>();
  start.reminderFile = v.reminderFile.view();
  start.reminderDays = v.reminderDays;
  start.reminderSort = v.reminderSort;
  start.hotKeyScan = v.hotKeyScan;
  start.hotKeyMask = v.hotKeyMask;
  start.screenCopyOption = v.screenCopyOption;
  p.editor.leftMargin = v.leftMargin;
  p.editor.rightMargin = v.rightMargin;
}

}  // namespace

void readOptions(core::Program& p) {
  const OptionReading r = parseOptions(p.platform.process.commandTail());
  // Nothing is acted on when a value could be read two ways.
  if (r.failure == OptionFailure::NotADosPath || r.failure == OptionFailure::CommandLineTooLong)
    endWith(p, r.failureText, false);
  if (r.values.diskSwap) useDiskSwap(p, r.values.swapDirectory.view());
  if (r.failure == OptionFailure::ShiftMaskTooHigh) endWith(p, r.failureText, false);
  apply(p, r.values);
  if (r.margins.refused) {
    printLine(p, invalidMarginsLine(r.margins.left, r.margins.right));
    printLine(p, kMarginsResetLine);
    p.platform.screen.consoleWrite(kPressAnyKeyLine, kDosScreenAttr);
    screen::waitForKey(p);
    printLine(p, "");
  }
}

}  // namespace config
