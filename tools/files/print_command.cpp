#include "tools/files/print_command.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/numeric_value.h"
#include "core/program.h"
#include "editor/commit.h"
#include "screen/color_scheme.h"
#include "screen/prompt_line.h"
#include "screen/screen_writer.h"

namespace files {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The machine has no printer: nothing to wait for.
constexpr std::string_view kNoPrinter = "No printer attached (see VELDRIX_PRINTER). Press any key.";
// A block of one line narrower than this many columns goes out bare.
constexpr int kShortBlockWidth = 20;
// Hours x 100 + minutes of a failing printer before the user is asked.
constexpr int kPatience = 2;
constexpr int kClockUnitsPerDay = 2400;

int clockReading(core::Program& p) {
  platform::TimeOfDay t = p.platform.clock.time();
  return t.hour * 100 + t.minute;
}

// Clock units since the reference.  Past midnight the reading starts again
// from 0; counting on from 2400 keeps the wait as short as on any other
// hour instead of nearly a day.
int unitsSince(int reference, int now) {
  int d = now - reference;
  return d < 0 ? d + kClockUnitsPerDay : d;
}

// Sends chars whole, again from the start after every failure, asking the
// user once the printer has failed for more than kPatience units.  False:
// the user gave up.
bool sendRetrying(core::Program& p, PrintRun& run, std::string_view chars) {
  // A key pressed while the printer keeps failing asks the question at
  // once, so the user never waits out the patience with nothing to do.  It
  // gets one more try first: a printer that takes the line then leaves
  // the key to the question between lines.
  bool keyWhileFailing = false;
  while (!p.platform.printer.send(chars)) {
    int now = clockReading(p);
    bool userAsks = false;
    if (p.platform.keyboard.keyWaiting()) {
      userAsks = keyWhileFailing;
      keyWhileFailing = true;
    }
    if (userAsks) p.platform.keyboard.readKeyNoWait();
    if (userAsks || unitsSince(run.timeRef, now) > kPatience) {
      keyWhileFailing = false;
      if (screen::isEscape(screen::askKey(p, "Printer not ready. Correct and press Enter."))) return false;
      run.timeRef = int16_t(clockReading(p));
    }
  }
  return true;
}

// A key pressed while printing is the user's wish to stop; it never
// reaches the editor.  False: abort.
bool mayContinue(core::Program& p) {
  if (!p.platform.keyboard.readKeyNoWait()) return true;
  return screen::askKey(p, "Continue or Abort? (C/a) ").character != 'A';
}

void printText(core::Program& p, PrintRun& run) {
  core::TextBuffer& t = p.text;
  const int last = std::min<int>(t.lineCount, core::TextBuffer::maxLines);
  for (run.printLine = 1; run.printLine <= last; ++run.printLine) {
    t.recomputeUsedLength(run.printLine);
    if (!mayContinue(p)) return;
    std::string out(t.line(run.printLine).substr(0, size_t(t.usedLength[run.printLine])));
    if (!sendRetrying(p, run, out + std::string(kLineEnd))) return;
  }
}

void blankStatusRow(core::Program& p) {
  screen::ScreenWriter(p).write(std::string(80, ' '), 0, 25, 1, screen::colors(p).highlightAttr);
}

int leftSpacesFor(std::string_view answer) {
  return std::clamp<int>(core::numericInteger(answer), 0, kMaxLeftSpaces);
}

void printBlock(core::Program& p, PrintRun& run) {
  const core::EditorState& e = p.editor;
  const core::TextBuffer& t = p.text;
  const int first = std::clamp<int>(e.blockStartLine, 1, core::TextBuffer::maxLines);
  const int last = std::clamp<int>(e.blockEndLine, first, core::TextBuffer::maxLines);
  const int left = std::clamp<int>(e.blockLeftColumn, 1, core::TextBuffer::kFullWidth);
  const int right = std::clamp<int>(e.blockRightColumn, left, core::TextBuffer::kFullWidth);
  auto columns = [&](int line) { return std::string(t.line(line).substr(size_t(left - 1), size_t(right - left + 1))); };

  if (first == last && right - left < kShortBlockWidth) {
    sendRetrying(p, run, columns(first));
    return;
  }
  screen::LineAnswer answer = screen::inputLine(p, "Enter number of spaces to leave before printing: ");
  blankStatusRow(p);
  run.leftSpaces = int16_t(leftSpacesFor(answer.text));
  if (answer.escaped()) return;
  for (run.printLine = int16_t(first); run.printLine <= last; ++run.printLine) {
    if (!mayContinue(p)) return;
    std::string out = std::string(size_t(run.leftSpaces), ' ') + columns(run.printLine) + std::string(kLineEnd);
    if (!sendRetrying(p, run, out)) return;
  }
}

// However the run ends, a spooling printer gets its job.
struct JobEnd {
  core::Program& p;
  ~JobEnd() { p.platform.printer.endJob(); }
};

}  // namespace

void printCommand(core::Program& p) {
  PrintRun& run = p.data.get<PrintRun>();
  run = PrintRun{};
  run.timeRef = int16_t(clockReading(p));
  editor::commitLine(p);
  if (!p.platform.printer.fitted()) {
    screen::askKey(p, kNoPrinter);
    return;
  }
  if (screen::isEscape(screen::askKey(p, "Make sure printer is ready. Press Enter."))) return;
  JobEnd jobEnd{p};
  if (p.editor.blockStartLine <= 0)
    printText(p, run);
  else
    printBlock(p, run);
}

}  // namespace files
