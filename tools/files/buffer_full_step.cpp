#include "tools/files/buffer_full_step.h"

#include <string>

#include "core/load_state.h"
#include "core/program.h"
#include "tools/errors/error_report.h"
#include "tools/files/console_lines.h"
#include "tools/files/dos_name_check.h"
#include "tools/files/text_writer.h"
#include "screen/prompt_line.h"

namespace files {

namespace {

constexpr int kKeptLines = core::TextBuffer::maxLines - 50;

// Whether the user lets an existing file be replaced by the section file.
bool mayReplace(core::Program& p, const std::string& name) {
  consoleText(p, name + " exists. Replace it? (y/N) ");
  platform::Key k = screen::waitForKey(p);
  consoleLine(p);
  return k.character == 'y' || k.character == 'Y';
}

// Asks for the section file until it could be created; false on Escape.
// A name that cannot be made (empty, invalid, a full disk) asks again.  The
// source itself is never written while it is edited in sections, by any
// name that reaches it; another existing file is replaced only when the
// user says so.
bool createSectionFile(core::Program& p, const std::string& source) {
  core::LoadState& s = core::loadState(p);
  consoleLine(p, "File exceeds the maximum of 500 lines allowed in memory.");
  consoleLine(p, "(See documentation for more information.)");
  consoleLine(p);
  consoleLine(p, "Make sure that enough disk space is available and");
  bool created = false;
  while (!created) {
    consoleText(p, "enter drive and filename to use for the new file: ");
    screen::LineAnswer answer = screen::inputLine(p, "");
    consoleLine(p);
    if (answer.escaped()) return false;
    if (answer.text.empty()) continue;
    if (p.platform.files.sameFile(answer.text, source)) {
      consoleLine(p, "That is the file being loaded: name another file.");
      continue;
    }
    if (p.platform.files.exists(answer.text) && !mayReplace(p, answer.text)) continue;
    // An error report moves the cursor to the status row: the question
    // comes again where the console stood.
    const int row = p.platform.screen.cursorRow(), column = p.platform.screen.cursorColumn();
    try {
      if (!isValidFileName(p, answer.text))
        errors::reportError(p, errors::ErrorKind::BadFileName, errors::step::kSectionFile);
      TextWriter w(p, errors::step::kSectionFile);
      w.create(answer.text);
      w.close();
      s.sectionOutputName = answer.text;
      created = true;
    } catch (const errors::ErrorUnwind& u) {
      if (u.abandoned || u.step != errors::step::kSectionFile) throw;
      p.platform.screen.setCursor(row, column);
    }
  }
  return true;
}

}  // namespace

bool bufferFullStep(core::Program& p, const bool* startsSource) {
  core::LoadState& s = core::loadState(p);
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  if (s.sectionLinesRead == 0) {
    // Unnamed while asking: a failure or Escape must not leave the first
    // 500 lines ready to be saved over the whole source file.
    std::string source = e.fileName.str();
    e.fileName = "";
    if (!createSectionFile(p, source)) return false;
    e.fileName = source;
  }
  // A wrapped line's second half stays with its first.
  int kept = startsSource[kKeptLines + 1] ? kKeptLines : kKeptLines + 1;
  int sourceLines = 0;
  for (int i = 1; i <= kept; ++i)
    if (startsSource[i]) ++sourceLines;
  s.sectionLinesRead += sourceLines;
  for (int i = kept + 1; i <= core::TextBuffer::maxLines; ++i) t.blankLine(i);
  t.lineCount = int16_t(kept);
  return true;
}

}  // namespace files
