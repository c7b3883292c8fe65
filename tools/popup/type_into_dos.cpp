#include "tools/popup/type_into_dos.h"

#include <string>

#include "charset/text_setting.h"
#include "core/line_scan.h"
#include "core/program.h"
#include "core/run_mode.h"
#include "editor/cursor_movement.h"
#include "editor/redraw.h"
#include "tools/popup/go_to_sleep.h"
#include "tools/popup/pop_up_state.h"
#include "tools/popup/type_keys.h"
#include "screen/prompt_line.h"

namespace popup {

namespace {

constexpr int kWidth = core::TextBuffer::kFullWidth;
constexpr std::string_view kCommandEnd = "   ";  // three blanks end the command on a line

std::string withoutTrailingBlanks(std::string_view s) {
  return std::string(s.substr(0, size_t(core::lastNonBlank(s, 1, ' '))));
}

// The cursor line as a block: from its first non-blank character to the
// column before the first run of three blanks, or to column 80.
void markCommandOnCursorLine(core::Program& p) {
  core::EditorState& e = p.editor;
  const std::string_view line = p.text.line(e.cursorLine);
  const int left = editor::currentIndent(p, e.cursorLine) + 1;
  const size_t run = line.find(kCommandEnd, size_t(left - 1));
  int right = run == std::string_view::npos ? kWidth : int(run);
  if (right == 0) right = kWidth;
  e.blockStartLine = e.blockEndLine = e.cursorLine;
  e.blockLeftColumn = int16_t(left);
  e.blockRightColumn = int16_t(right);
}

std::vector<std::string> blockLines(core::Program& p) {
  const core::EditorState& e = p.editor;
  std::vector<std::string> lines;
  const int left = std::max<int>(1, e.blockLeftColumn), right = std::min<int>(kWidth, e.blockRightColumn);
  for (int i = e.blockStartLine; i <= e.blockEndLine; ++i) {
    const std::string_view line = p.text.line(i);
    lines.push_back(right >= left ? withoutTrailingBlanks(line.substr(size_t(left - 1), size_t(right - left + 1)))
                                  : std::string());
  }
  return lines;
}

void clearBlockMarks(core::EditorState& e) {
  e.blockStartLine = e.blockEndLine = e.blockLeftColumn = e.blockRightColumn = 0;
}

uint16_t writeBatchFile(core::Program& p, const std::vector<std::string>& lines) {
  platform::Files& files = p.platform.files;
  uint16_t handle = 0;
  if (uint16_t error = files.create(kBatchFileName, handle)) return error;
  // A new text, in the host's form of new texts: the shell runs it.
  const charset::FileForm form = charset::newTextForm(files.textSetting());
  std::string text;
  for (const std::string& line : lines) {
    charset::appendEncoded(text, line, form.encoding);
    text += charset::lineEndBytes(form.lineEnd);
  }
  uint16_t error = files.write(handle, text);
  const uint16_t closed = files.close(handle);
  return error ? error : closed;
}

// A control character typed would act as a key at the prompt (Ctrl-C, the
// start of an escape sequence); read from the batch file it is text.
bool holdsControlCharacter(std::string_view line) {
  for (char c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

}  // namespace

uint16_t prepareCommand(core::Program& p, const std::vector<std::string>& lines, int columns) {
  PopUpState& s = popUpState(p);
  if (lines.size() == 1 && columns <= kLongestDirectCommand && !holdsControlCharacter(lines[0])) {
    s.keysToType = lines[0] + "\r";
    return 0;
  }
  s.keysToType = "";
  if (uint16_t error = writeBatchFile(p, lines)) return error;
  s.keysToType = kBatchCommandKeys;
  return 0;
}

void typeIntoDos(core::Program& p) {
  core::EditorState& e = p.editor;
  const bool markedHere = e.blockStartLine == 0;
  if (markedHere) markCommandOnCursorLine(p);
  // Not resident, the program ends with the command: changes are asked about first.
  if (!p.data.get<core::RunMode>().resident && e.fileChanged &&
      !screen::askDefaultNo(p, "Quit without saving? (y/N)")) {
    if (markedHere) clearBlockMarks(e);
    return;
  }
  const int columns = e.blockRightColumn - e.blockLeftColumn + 1;
  if (uint16_t error = prepareCommand(p, blockLines(p), columns)) {
    if (markedHere) clearBlockMarks(e);
    screen::showMessage(p, std::string(kBatchFileName) + " could not be written (DOS error " +
                               std::to_string(error) + ")");
    editor::redrawWindow(p);
    return;
  }
  clearBlockMarks(e);
  editor::redrawWindow(p);
  typeKeys(p);
  goToSleep(p);
}

}  // namespace popup
