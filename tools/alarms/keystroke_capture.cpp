/*
 * Records raw keys on the bottom row and returns them as keystroke text, echoing each as it comes.
 * One counter, in characters and not keys, sets both the limit and the echo column.
 */
#include "tools/alarms/keystroke_capture.h"

#include "core/program.h"
#include "screen/color_scheme.h"
#include "screen/prompt_line.h"
#include "screen/screen_writer.h"

namespace alarms {

namespace {

constexpr int kRow = 25;
constexpr std::string_view kPrompt = "Enter up to 15 characters. Enter tilde (~) when done. ";
constexpr int kFirstKeyColumn = int(kPrompt.size()) + 1;  // 55
constexpr int kCapturedCharacters = 15;
constexpr char kDone = '~';

}  // namespace

std::string captureKeystrokes(core::Program& p) {
  const uint8_t attr = screen::colors(p).highlightAttr;
  screen::ScreenWriter w(p);
  w.write(std::string(80, ' '), 0, kRow, 1, attr);
  p.platform.screen.setCursor(kRow, 1);
  p.platform.screen.consoleWrite(kPrompt, attr);
  std::string keys;
  int n = 0;
  while (n < kCapturedCharacters) {
    p.platform.screen.setCursor(kRow, n + kFirstKeyColumn);
    const platform::Key key = screen::waitForKey(p);
    if (!key.extended() && key.character == kDone) break;
    // An extended key takes two characters, so one pressed at n = 14 ends the loop with 16.
    const std::string typed = key.extended() ? std::string{'\0', char(key.scan)} : std::string(1, char(key.character));
    keys += typed;
    // Echoes the last character only, for an extended key its scan code. The column reaches at
    // most 14 + 55 = 69.
    if (n + kFirstKeyColumn <= 80) w.write(typed.substr(typed.size() - 1), 0, kRow, n + kFirstKeyColumn, attr);
    n += int(typed.size());
  }
  return keys;
}

}  // namespace alarms
