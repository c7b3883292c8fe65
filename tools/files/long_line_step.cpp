/*
 * Settles what happens to a line too long for one row. The answer lives in the load state, so it
 * can serve later long lines without a question, and an abort leaves by exception after the name
 * and text are cleared.
 */
#include "tools/files/long_line_step.h"

#include "core/load_state.h"
#include "core/program.h"
#include "editor/commit.h"
#include "tools/filemanager/file_manager.h"
#include "tools/files/console_lines.h"
#include "screen/color_scheme.h"
#include "screen/prompt_line.h"

namespace files {

namespace {

constexpr int kWidth = core::TextBuffer::kFullWidth;
// The answers; 1 truncates.
constexpr int kWrap = 2, kAbort = 3;

int askChoice(core::Program& p, std::string_view text) {
  const screen::ColorScheme& c = screen::colors(p);
  consoleText(p, text.substr(0, kWidth));
  consoleText(p, text.substr(kWidth), c.reverseAttr);
  consoleLine(p);
  consoleLine(p);
  consoleLine(p, "Line exceeds maximum line length of 80 .");
  consoleText(p, "1-Truncate  2-Wrap  3-Abort the file load: ");
  int choice = 0;
  // Extended keys and characters outside 1 to 3, Escape among them, are ignored and the wait goes
  // on.
  while (choice == 0) {
    platform::Key k = screen::waitForKey(p);
    if (!k.extended() && k.character >= '1' && k.character <= '3') choice = k.character - '0';
  }
  consoleLine(p);
  return choice;
}


}  // namespace

void abortLoad(core::Program& p) {
  // The reader is closed by whoever catches this: nothing else is read.
  p.editor.fileName = "";
  filemanager::fileManagerState(p).typedName = "";
  editor::resetBuffer(p);
  throw LoadAborted{};
}

void longLineStep(core::Program& p, std::string_view text) {
  core::LoadState& s = core::loadState(p);
  core::TextBuffer& t = p.text;
  if (s.keepAsking) {
    s.longLineChoice = int16_t(askChoice(p, text));
    // Aborting before the next question means keepAsking is still on, so an abort is not silently
    // repeated for later lines.
    if (s.longLineChoice == kAbort) abortLoad(p);
    consoleText(p, "Keep asking each time? (Y/n): ");
    platform::Key k = screen::waitForKey(p);
    consoleLine(p);
    s.keepAsking = k.character == 'Y' || k.character == 'y';
  }
  // What neither the row nor a wrapped second row holds is not in the text.
  const bool wrapped = s.longLineChoice == kWrap && t.lineCount < core::TextBuffer::maxLines;
  // A wrapped line of 100 characters fits as 80 and 20 and loses nothing; one of 170 loses 10, so
  // partOf makes a later save over this file ask first.
  if (!wrapped || text.size() > size_t(2 * kWidth)) s.partOf = p.editor.fileName;
  if (wrapped) {
    ++t.lineCount;
    t.setLine(t.lineCount, text.substr(kWidth));
    p.editor.cursorLine = t.lineCount;
    t.recomputeUsedLength(t.lineCount);
  }
}

}  // namespace files
