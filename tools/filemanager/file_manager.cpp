/*
 * Opens the directory list in the text buffer, runs it and hands back the outcome. The buffer is
 * emptied, filled from the system's current directory and drawn before the list loop takes over.
 * The buffer serves as the list itself, so the entry under the cursor is read back from its line.
 */
#include "tools/filemanager/file_manager.h"

#include <string_view>

#include "core/program.h"
#include "editor/commit.h"
#include "editor/redraw.h"
#include "tools/filemanager/list_loop.h"
#include "screen/color_scheme.h"
#include "screen/screen_writer.h"
#include "screen/status_line.h"

namespace filemanager {

namespace {
constexpr int kNameColumns = 12;
constexpr int kStatusRow = 25;
}  // namespace

FileManagerState& fileManagerState(core::Program& p) { return p.data.get<FileManagerState>(); }

std::string entryName(const core::Program& p) {
  std::string name;
  // Blanks are dropped wherever they stand, which undoes the padding before the dot.
  for (char c : p.text.line(p.editor.cursorLine).substr(0, kNameColumns))
    if (c != ' ') name.push_back(c);
  return name;
}

// The mode marks from column 75 on stay visible beside the help line.
void showHelpLine(core::Program& p) {
  screen::showStatusLine(p);
  screen::ScreenWriter(p).write(kHelpLine, 0, kStatusRow, 1, screen::colors(p).highlightAttr);
}

ListResult openFileManager(core::Program& p) {
  FileManagerState& st = fileManagerState(p);
  core::TextBuffer& t = p.text;
  core::EditorState& e = p.editor;
  st.typedName = "";
  st.sortColumn = 1;
  // Whatever stood in the buffer goes; the list is written over blank lines.
  for (int line = 1; line <= t.lineCount && line <= core::TextBuffer::maxLines; ++line) t.blankLine(line);
  t.lineCount = 0;
  // If the system gives no directory, the one from the previous opening is listed again.
  if (auto dir = systemDirectory(p)) st.currentDirectory = *dir;
  readDirectory(p);
  editor::redrawWindow(p);
  showHelpLine(p);
  e.cursorLine = 1;

  ListResult result;
  result.end = runListLoop(p);
  p.platform.screen.showCursor(true);
  // Here the buffer stays as the loop left it, and the path stays empty.
  if (result.end == ListEnd::KeptListing || result.end == ListEnd::ProgramStarted) return result;
  // Taken before the reset, because entryName reads the cursor line from the buffer.
  result.path = st.currentDirectory.str() + entryName(p);
  editor::resetBuffer(p);
  p.platform.screen.clearScreen(screen::colors(p).normalAttr);
  return result;
}

}  // namespace filemanager
