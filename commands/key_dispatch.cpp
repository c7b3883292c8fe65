#include "commands/key_dispatch.h"

#include "tools/alarms/alarm_list.h"
#include "tools/alarms/screen_lock.h"
#include "tools/blocks/block_commands.h"
#include "tools/blocks/line_drawing.h"
#include "tools/calendar/calendar_page.h"
#include "tools/calendar/date_stamp.h"
#include "tools/config/function_keys.h"
#include "core/key_codes.h"
#include "core/program.h"
#include "editor/clear_command.h"
#include "commands/new_file_command.h"
#include "editor/commit.h"
#include "editor/cursor_movement.h"
#include "editor/line_buffer.h"
#include "editor/line_drawing.h"
#include "editor/redraw.h"
#include "editor/reformat.h"
#include "editor/search_replace.h"
#include "editor/text_entry.h"
#include "tools/filemanager/line_sort.h"
#include "tools/files/file_load.h"
#include "tools/files/print_command.h"
#include "tools/files/viewers.h"
#include "tools/popup/type_into_dos.h"
#include "screen/prompt_line.h"
#include "screen/sounds.h"

namespace commands {

namespace k = core::keys;

void handleTypedKey(core::Program& p, uint8_t key) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  if (!e.lineDirty) {
    e.lineDirty = true;
    editor::pushLine(p, t.line(e.cursorLine));
  }
  if (key == k::kEnter) {
    if (t.lineCount >= core::TextBuffer::maxLines) {
      screen::showMessage(p, "Maximum line limit reached.");
      return;
    }
    editor::pressEnter(p);
  } else if (key == k::kBackspace) {
    editor::backspace(p);
  } else {
    editor::typeCharacter(p, key);
  }
  e.fileChanged = true;
}

int functionKeyNumber(uint8_t scan) {
  if (scan >= k::kF1 && scan <= k::kF10) return scan - k::kF1 + 1;
  if (scan >= k::kShiftF1 && scan <= k::kAltF10) return scan - 73;
  return 0;
}

namespace {

// In line-drawing mode these four type a junction instead of moving.
bool typeJunction(core::Program& p, uint8_t scan) {
  int element = 0;
  switch (scan) {
    case k::kCtrlEnd: element = 10; break;
    case k::kCtrlLeft: element = 11; break;
    case k::kCtrlRight: element = 12; break;
    case k::kCtrlHome: element = 13; break;
    default: return false;
  }
  // The junction does not make the line dirty, so no commit would count a
  // line below the text: it is counted here, or leaving it would lose it.
  int line = p.editor.cursorLine;
  editor::typeCharacter(p, editor::boxElement(p, element));
  if (p.text.lineCount < line) p.text.lineCount = int16_t(line);
  return true;
}

// Alt-7.  The sort moves every line, so the cursor line is committed first.
void sortOnCursorColumn(core::Program& p) {
  editor::commitLine(p);
  filemanager::sortLines(p, p.editor.cursorColumn);
  p.editor.fileChanged = true;
  editor::redrawWindow(p);
}

}  // namespace

void handleExtendedKey(core::Program& p, uint8_t scan) {
  p.editor.lastScanCode = scan;
  if (p.editor.lineDrawSet != 0 && typeJunction(p, scan)) return;
  if (functionKeyNumber(scan) != 0) {
    config::functionKeyCommand(p, scan);
    return;
  }
  switch (scan) {
    // Cursor movement
    case k::kRight: editor::cursorRight(p); break;
    case k::kLeft: editor::cursorLeft(p); break;
    case k::kUp: editor::cursorUp(p); break;
    case k::kDown: editor::cursorDown(p); break;
    case k::kPgUp: editor::pageUp(p); break;
    case k::kPgDn: editor::pageDown(p); break;
    case k::kHome: editor::cursorHome(p); break;
    case k::kEnd: editor::cursorEnd(p); break;
    case k::kCtrlLeft: editor::previousWord(p); break;
    case k::kCtrlRight: editor::nextWord(p); break;
    case k::kCtrlHome: editor::topOfWindow(p); break;
    case k::kCtrlPgUp: editor::startOfText(p); break;
    case k::kCtrlPgDn: editor::endOfText(p); break;
    // Editing
    case k::kIns: editor::toggleInsert(p); break;
    case k::kDel: editor::deleteCharacter(p); break;
    case k::kCtrlEnd: editor::deleteToEndOfLine(p); break;
    case k::kAltD: editor::deleteLine(p); break;
    case k::kAltJ: editor::setMargins(p); break;
    case k::kAltW: editor::toggleWordWrap(p); break;
    case k::kAltI: editor::toggleAutoIndent(p); break;
    case k::kAltT: editor::toggleCapitalize(p); break;
    case k::kAltR: editor::reformatParagraph(p); break;
    case k::kAltS: editor::searchAndReplace(p); break;
    case k::kAltV: editor::pasteLine(p); break;
    case k::kAltC: editor::clearCommand(p); break;
    // Files
    case k::kAltN: newFileCommand(p); break;
    case k::kAltG: files::nextSectionCommand(p); break;
    case k::kAltP: files::printCommand(p); break;
    case k::kAltH: files::showHelp(p); break;
    case k::kAltY: files::showAsciiChart(p); break;
    // Blocks
    case k::kAltL: blocks::markLineBlock(p); break;
    case k::kAltB: blocks::markColumnBlock(p); break;
    case k::kAltE: blocks::deleteBlock(p); break;
    case k::kAltU: blocks::unmarkBlock(p); break;
    case k::kAltK: blocks::copyMoveOverlay(p, blocks::BlockCopyKind::Copy); break;
    case k::kAltM: blocks::copyMoveOverlay(p, blocks::BlockCopyKind::Move); break;
    case k::kAltO: blocks::copyMoveOverlay(p, blocks::BlockCopyKind::Overlay); break;
    case k::kAltF: blocks::fillBlock(p); break;
    case k::kAltA: blocks::blockSum(p); break;
    case k::kAlt6: blocks::centreCommand(p); break;
    case k::kAlt1:
    case k::kAlt2:
    case k::kAlt3:
    case k::kAlt4: blocks::lineDrawKey(p, scan); break;
    // Tools
    case k::kAlt7: sortOnCursorColumn(p); break;
    case k::kAlt5: popup::typeIntoDos(p); break;
    case k::kAlt8: calendar::dateStampCommand(p); break;
    case k::kAltZ: calendar::calendarCommand(p); break;
    case k::kAlt0: alarms::alarmCommand(p); break;
    case k::kAlt9: alarms::screenLockCommand(p); break;
    case k::kRefusedCharacter: screen::click(p); break;
    // Alt-X and Alt-Q: the main loop runs the quit dialogue.
    default: break;
  }
}

}  // namespace commands
