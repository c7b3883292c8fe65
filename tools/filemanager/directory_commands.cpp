#include "tools/filemanager/directory_commands.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "core/program.h"
#include "editor/commit.h"
#include "editor/line_deletion.h"
#include "editor/redraw.h"
#include "tools/errors/error_report.h"
#include "tools/filemanager/directory_reading.h"
#include "tools/filemanager/file_manager.h"
#include "platform/files.h"
#include "tools/popup/go_to_sleep.h"
#include "tools/popup/type_into_dos.h"
#include "tools/popup/type_keys.h"
#include "screen/color_scheme.h"
#include "screen/prompt_line.h"
#include "screen/screen_writer.h"
#include "screen/sounds.h"

namespace filemanager {

namespace {

constexpr int kStatusRow = 25, kColumns = 80;
constexpr int kChangeColumn = 10, kMoveColumn = 15, kRenameColumn = 15, kDeleteColumn = 20;
// A question is moved left, and at worst cut from its start, so that a
// typed answer keeps at least this many columns.
constexpr int kFieldAtLeast = 20;
// The delete question takes one key: it only has to fit.
constexpr int kNoField = 0;
constexpr int kNameColumns = 12;

void blankStatusRow(core::Program& p) {
  screen::ScreenWriter(p).write(std::string(kColumns, ' '), 0, kStatusRow, 1, screen::colors(p).highlightAttr);
}

// Writes the question on row 25 from column (or further left when it is
// long) and leaves the cursor right after it, where the answer starts.
void ask(core::Program& p, std::string_view question, int column, int fieldAtLeast) {
  const int room = kColumns - fieldAtLeast;
  if (int(question.size()) > room) question = question.substr(question.size() - size_t(room));
  column = std::min(column, room - int(question.size()) + 1);
  screen::ScreenWriter(p).write(question, 0, kStatusRow, column, screen::colors(p).highlightAttr);
  p.platform.screen.setCursor(kStatusRow, std::min(kColumns, column + int(question.size())));
  p.platform.screen.showCursor(true);
}

// The line-input field at the cursor, right after a question.
screen::LineAnswer answerAtCursor(core::Program& p) { return screen::inputLine(p, ""); }

// The field right after the prompt's last character; the flag is off
// again however the input ends.
screen::LineAnswer inputWithoutGap(core::Program& p, const std::string& prompt) {
  struct NoGap {
    explicit NoGap(core::Program& p) : flag(screen::promptState(p).inputNoGap) { flag = true; }
    ~NoGap() { flag = false; }
    bool& flag;
  } noGap(p);
  return screen::inputLine(p, prompt);
}

std::string upperLetter(char c) { return std::string(1, char(std::toupper(uint8_t(c)))); }

void fail(core::Program& p, uint16_t dosError, int16_t step, const std::string& path) {
  errors::errorReportState(p).loadFileName = path;
  errors::reportDosError(p, dosError, step);
}

// Changes the system's current directory to a listing path ("D:\WORK\");
// a bare drive ("D:\") means its root.
uint16_t enterDirectory(core::Program& p, std::string path) {
  if (path.size() > 1 && path.back() == '\\') path.pop_back();
  if (path.size() == 2 && path[1] == ':') path += '\\';
  if (path.empty()) return 0;
  return p.platform.files.changeDirectory(path);
}

bool absoluteWithDrive(std::string_view path) { return path.size() >= 3 && path[1] == ':' && path[2] == '\\'; }

void listAgain(core::Program& p) {
  FileManagerState& st = fileManagerState(p);
  editor::resetBuffer(p);
  p.text.lineCount = 0;
  readDirectory(p);
  st.sortColumn = 1;
  editor::redrawWindow(p);
  st.typedName = "";
}

}  // namespace

void changeDirectory(core::Program& p, bool byAltC) {
  FileManagerState& st = fileManagerState(p);
  const std::string typed = byAltC ? "" : st.typedName.str() + ":\\";
  st.typedName = typed;
  errors::runStep(p, errors::step::kChangeDirectory, [&] {
    blankStatusRow(p);
    p.platform.screen.setCursor(kStatusRow, kChangeColumn);
    p.platform.screen.showCursor(true);
    screen::LineAnswer answer = inputWithoutGap(p, "Enter new drive\\path: " + typed);
    // Nothing typed after Alt-C changes nothing either.
    if (answer.escaped() || (byAltC && answer.text.empty())) {
      st.typedName = "";
      return;
    }
    std::string text = answer.text;
    size_t blank = text.find(' ', 1);
    if (blank != std::string::npos) text.resize(blank);
    std::string path = typed + text;
    if (path.find(':') != std::string::npos) path = upperLetter(path[0]) + path.substr(1);
    if (!path.empty() && path.back() != '\\') path += '\\';
    const bool namesDrive = path.size() >= 2 && path[1] == ':' && path[0] >= 'A' && path[0] <= 'Z';
    if (byAltC && namesDrive) p.platform.files.selectDrive(uint8_t(path[0] - 'A'));
    // A directory that does not exist is not reported: the list comes out
    // empty.
    uint16_t error = enterDirectory(p, path);
    // A relative path ("..", "SUB") names the directory from where the
    // system now stands; the listing path is read back from the system.
    if (error == 0 && !absoluteWithDrive(path)) {
      uint8_t drive = namesDrive ? uint8_t(path[0] - 'A') : p.platform.files.currentDrive();
      if (auto now = systemDirectoryOf(p, drive)) path = *now;
    }
    st.currentDirectory = path;
    listAgain(p);
  });
}

void moveEntry(core::Program& p) {
  FileManagerState& st = fileManagerState(p);
  errors::runStep(p, errors::step::kMoveEntry, [&] {
    blankStatusRow(p);
    const std::string dir = st.currentDirectory.str();
    const std::string name = entryName(p);
    const std::string drivePrefix = dir.size() >= 3 && dir[1] == ':' ? dir.substr(0, 3) : "";
    ask(p, "Move " + dir + name + " to: " + drivePrefix, kMoveColumn, kFieldAtLeast);
    screen::LineAnswer answer = answerAtCursor(p);
    if (answer.escaped()) return;
    std::string to = answer.text;
    if (to.empty() || to.back() != '\\') to += '\\';
    const std::string target = drivePrefix + to + name;
    // Into its own directory nothing moves: the entry stays listed.
    if (p.platform.files.sameFile(dir + name, target)) {
      screen::click(p);
      return;
    }
    if (uint16_t error = p.platform.files.rename(dir + name, target))
      fail(p, error, errors::step::kMoveEntry, dir + name);
    editor::deleteLine(p);
  });
}

void renameEntry(core::Program& p) {
  FileManagerState& st = fileManagerState(p);
  errors::runStep(p, errors::step::kRenameEntry, [&] {
    blankStatusRow(p);
    const std::string dir = st.currentDirectory.str();
    const std::string name = entryName(p);
    ask(p, "Rename " + dir + name + " to: " + dir, kRenameColumn, kFieldAtLeast);
    screen::LineAnswer answer = answerAtCursor(p);
    if (answer.escaped() || answer.text.empty()) return;
    if (uint16_t error = p.platform.files.rename(dir + name, dir + answer.text))
      fail(p, error, errors::step::kRenameEntry, dir + name);
    // The new name stands as typed, not in the aligned layout; a long
    // name as the alias it is listed under (its DOS name is another).
    std::string shown = answer.text;
    std::string trueName;
    if (p.platform.files.trueName(dir + answer.text, trueName) == 0) {
      std::string alias = trueName.substr(trueName.find_last_of('\\') + 1);
      std::string typed = answer.text;
      for (char& c : typed) c = char(std::toupper(static_cast<unsigned char>(c)));
      if (alias != typed) shown = alias;
    }
    shown.resize(kNameColumns, ' ');
    p.text.writeAt(p.editor.cursorLine, 1, shown);
    p.text.recomputeUsedLength(p.editor.cursorLine);
    editor::drawCursorLine(p);
  });
}

void deleteEntry(core::Program& p) {
  FileManagerState& st = fileManagerState(p);
  errors::runStep(p, errors::step::kDeleteEntry, [&] {
    blankStatusRow(p);
    const std::string path = st.currentDirectory.str() + entryName(p);
    ask(p, "Delete " + path + "? (Y/n) ", kDeleteColumn, kNoField);
    platform::Key key = screen::waitForKey(p);
    if (screen::isEscape(key) || key.character == 'n' || key.character == 'N') return;
    if (uint16_t error = p.platform.files.remove(path)) fail(p, error, errors::step::kDeleteEntry, path);
    editor::deleteLine(p);
  });
}

bool isProgramName(std::string_view name) {
  if (name.size() < 4) return false;
  std::string extension(name.substr(name.size() - 4));
  for (char& c : extension) c = char(std::toupper(static_cast<unsigned char>(c)));
  return extension == ".COM" || extension == ".EXE" || extension == ".BAT";
}

void startProgram(core::Program& p) {
  const std::string path = fileManagerState(p).currentDirectory.str() + entryName(p);
  if (uint16_t error = popup::prepareCommand(p, {path}, int(path.size())))
    errors::reportDosError(p, error, errors::step::kStartProgram);
  popup::typeKeys(p);
  popup::goToSleep(p);
}

}  // namespace filemanager
