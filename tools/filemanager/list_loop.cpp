/*
 * Runs the directory list: waits for a key, acts on it and repeats until a key ends the list.
 * Extended keys move the cursor or start a command, while plain characters build up a typed name
 * that searchTypedName looks for from the current sort column. The typed name, the sort column and
 * the cursor line are shared with the commands, which may change them or the whole list between
 * two keys. The search only moves down and expects the lines to be sorted by the column it
 * compares from.
 */
#include "tools/filemanager/list_loop.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/key_codes.h"
#include "core/program.h"
#include "editor/cursor_movement.h"
#include "editor/redraw.h"
#include "tools/filemanager/directory_commands.h"
#include "tools/filemanager/entry_line.h"
#include "screen/color_scheme.h"
#include "screen/prompt_line.h"
#include "screen/screen_writer.h"

namespace filemanager {

namespace k = core::keys;

namespace {

constexpr int kPage = core::EditorState::pageLines;
constexpr int kLastWindowLine = core::TextBuffer::kMarkerLine;
constexpr int kByName = 1, kByExtension = 10, kBySize = 36;
// The dot of a file name stands in column 9: a typed dot lines up with it.
constexpr size_t kNamePart = 8;

// Row 1 is the window's top line; results below 1 or above kPage are off the window.
int windowRow(const core::EditorState& e) { return e.cursorLine - e.topLine + 1; }

void drawListLine(core::Program& p, uint8_t attribute) {
  const core::EditorState& e = p.editor;
  int row = windowRow(e);
  if (row < 1 || row > kPage) return;
  screen::ScreenWriter(p).write(p.text.line(e.cursorLine), 0, row, 1, attribute);
}

// Characters typed after the first that no entry matches are dropped; the
// part that matches is shown highlighted at the start of the cursor line.
void shortenTypedName(core::Program& p) {
  FileManagerState& st = fileManagerState(p);
  // The comparison below starts at column 1 of the line, which is where the search compares only
  // while the list is sorted by name.
  if (st.sortColumn != kByName || st.typedName.empty()) return;
  std::string_view line = p.text.line(p.editor.cursorLine);
  std::string typed = st.typedName.str();
  st.matchLength = int16_t(typed.size());
  while (st.matchLength > 1 &&
         line.substr(0, size_t(st.matchLength - 1)) != std::string_view(typed).substr(0, size_t(st.matchLength - 1)))
    --st.matchLength;
  if (typed.size() > 1) st.typedName = typed.substr(0, size_t(st.matchLength));
  if (line.starts_with(st.typedName.view()) && windowRow(p.editor) >= 1 && windowRow(p.editor) <= kPage)
    screen::ScreenWriter(p).write(st.typedName.view(), 0, windowRow(p.editor), 1, screen::colors(p).highlightAttr);
}

void keepCursorInWindow(core::Program& p) {
  core::EditorState& e = p.editor;
  if (e.cursorLine > e.bottomLine) {
    e.bottomLine = int16_t(e.cursorLine + 12);
    e.topLine = int16_t(e.cursorLine - 11);
    // Near the end of a full list the window stops at the marker line.
    if (e.bottomLine > kLastWindowLine) {
      e.bottomLine = kLastWindowLine;
      e.topLine = int16_t(kLastWindowLine - kPage + 1);
    }
    editor::redrawWindow(p);
  } else if (e.cursorLine < e.topLine) {
    e.topLine = int16_t(std::max(1, e.cursorLine - 11));
    e.bottomLine = int16_t(e.topLine + kPage - 1);
    editor::redrawWindow(p);
  }
}

void typeCharacter(core::Program& p, uint8_t c) {
  FileManagerState& st = fileManagerState(p);
  // Small letters become capitals because the search compares exact characters: a typed "n" can
  // then find NOTES.
  if (c >= 'a' && c <= 'z') c = uint8_t(c - 'a' + 'A');
  // The first character starts from the top of the list; later ones go on from the line already
  // reached.
  if (st.typedName.empty()) p.editor.cursorLine = 1;
  std::string typed = st.typedName.str();
  if (c == '.') {
    // "NOTES" gets seven blanks and is cut to eight characters, so the dot pushed below becomes
    // the ninth, as in "NOTES   .TXT". Seven are enough even after a single letter.
    typed += std::string(kNamePart - 1, ' ');
    typed.resize(kNamePart);
  }
  typed.push_back(char(c));
  st.typedName = typed;
  searchTypedName(p);
}

void backspace(core::Program& p) {
  FileManagerState& st = fileManagerState(p);
  // The typed name must not be empty, or the length would wrap around; characterKey checks this
  // before it calls.
  st.typedName = st.typedName.view().substr(0, st.typedName.length - 1u);
  // A shorter name may match an earlier line, and the search cannot move up, so it starts again
  // from the top.
  p.editor.cursorLine = 1;
  searchTypedName(p);
}

bool onDirectory(const core::Program& p) { return p.text.at(p.editor.cursorLine, 1) == uint8_t(kDirectoryMark); }

// An extended key; true when it ends the loop.
bool extendedKey(core::Program& p, uint8_t scan, ListEnd& end) {
  core::EditorState& e = p.editor;
  // Any extended key ends the search in progress, even one that does nothing else; the next
  // character typed starts a new one.
  fileManagerState(p).typedName = "";
  switch (scan) {
    case k::kUp: editor::cursorUp(p); break;
    case k::kDown: editor::cursorDown(p); break;
    case k::kPgUp: editor::pageUp(p); break;
    case k::kPgDn: editor::pageDown(p); break;
    case k::kCtrlPgUp: editor::startOfText(p); break;
    case k::kCtrlPgDn: editor::endOfText(p); break;
    case k::kHome: e.cursorLine = e.topLine; break;
    // The bottom of the window can be the marker line, so the cursor is held to maxLines.
    case k::kEnd: e.cursorLine = int16_t(std::min<int>(e.bottomLine, core::TextBuffer::maxLines)); break;
    case k::kAltC: changeDirectory(p, true); break;
    case k::kAltD: deleteEntry(p); break;
    case k::kAltR: renameEntry(p); break;
    case k::kAltM: moveEntry(p); break;
    case k::kAltS: sortQuestion(p); break;
    case k::kAltE: end = ListEnd::KeptListing; return true;
    // Alt-5 starts a program; any other entry is loaded as Enter loads it.
    case k::kAlt5:
      // A directory can be neither started nor loaded, so the key is ignored and the list goes on.
      if (onDirectory(p)) return false;
      if (isProgramName(entryName(p))) {
        startProgram(p);
        end = ListEnd::ProgramStarted;
      } else {
        end = ListEnd::Chosen;
      }
      return true;
    default: break;
  }
  return false;
}

// A key of one character; true when it ends the loop.
bool characterKey(core::Program& p, uint8_t c, ListEnd& end) {
  FileManagerState& st = fileManagerState(p);
  if (c == k::kEscape) {
    end = ListEnd::Escaped;
    return true;
  }
  if (c == k::kEnter) {
    if (onDirectory(p)) return false;
    end = ListEnd::Chosen;
    return true;
  }
  // With exactly one character typed, a colon makes it a drive: "D" and ":" lead to the question
  // with "D:\" already given. Any other colon is ignored.
  if (c == ':' && st.typedName.length == 1) {
    changeDirectory(p, false);
  } else if (c >= 33 && c <= 126 && c != ':') {
    // Sorted by size, the list takes no typed characters.
    if (st.sortColumn == kByName || st.sortColumn == kByExtension) typeCharacter(p, c);
  } else if (c == k::kBackspace && !st.typedName.empty()) {
    backspace(p);
  }
  return false;
}

}  // namespace

void searchTypedName(core::Program& p) {
  const FileManagerState& st = fileManagerState(p);
  core::EditorState& e = p.editor;
  const core::TextBuffer& t = p.text;
  const std::string_view typed = st.typedName.view();
  // Turns the column into an offset from 0: sorting by extension, column 10, compares from offset
  // 9, just after the dot.
  const size_t from = size_t(std::clamp<int>(st.sortColumn, 1, core::TextBuffer::kFullWidth) - 1);
  while (e.cursorLine < t.lineCount && t.line(e.cursorLine).substr(from, typed.size()) < typed) ++e.cursorLine;
  // The search moves only the cursor line; the window follows here, with a redraw if the line lies
  // outside it.
  keepCursorInWindow(p);
}

void sortQuestion(core::Program& p) {
  FileManagerState& st = fileManagerState(p);
  for (;;) {
    platform::Key key = screen::askKey(p, "Sort by  <1> File Name   <2> File Extension   <3> Size : ");
    // Leaves both the sort column and the order of the lines as they were.
    if (screen::isEscape(key)) return;
    switch (key.character) {
      case '1': st.sortColumn = kByName; break;
      case '2': st.sortColumn = kByExtension; break;
      case '3': st.sortColumn = kBySize; break;
      default: continue;
    }
    break;
  }
  // Sizes sort correctly as text because they are right-aligned: the blank in front of 9 sorts
  // before the 1 of 10. Equal sizes are then ordered by the rest of the line.
  sortLines(p, st.sortColumn);
  editor::redrawWindow(p);
  showHelpLine(p);
}

ListEnd runListLoop(core::Program& p) {
  const screen::ColorScheme& colors = screen::colors(p);
  ListEnd end = ListEnd::Escaped;
  for (;;) {
    // Hidden again in each round, because the questions asked by commands turn it on.
    p.platform.screen.showCursor(false);
    // Drawn before shortenTypedName, whose highlight goes over the start of this line and would
    // otherwise be lost.
    drawListLine(p, colors.reverseAttr);
    shortenTypedName(p);
    platform::Key key = screen::waitForKey(p);
    // Must come before the key is acted on: drawListLine goes by the cursor line, and once that
    // has moved the old line would stay in reverse.
    drawListLine(p, colors.normalAttr);
    bool done = key.extended() ? extendedKey(p, key.scan, end) : characterKey(p, key.character, end);
    // Commands write their questions on row 25, so the help line is put back after each key.
    showHelpLine(p);
    if (done) return end;
  }
}

}  // namespace filemanager
