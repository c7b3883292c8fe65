#include "tools/files/save_text.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/alarm_state.h"
#include "core/load_state.h"
#include "core/program.h"
#include "core/text_source.h"
#include "charset/text_setting.h"
#include "editor/commit.h"
#include "editor/redraw.h"
#include "tools/errors/error_report.h"
#include "tools/files/disk_stamp.h"
#include "tools/files/dos_name_check.h"
#include "tools/files/name_field.h"
#include "tools/files/own_copy.h"
#include "tools/files/text_output.h"
#include "tools/files/text_reader.h"
#include "tools/files/text_writer.h"
#include "tools/popup/go_to_sleep.h"
#include "screen/prompt_line.h"

namespace files {

namespace {

enum class After { Everything, StopAfterWriting };

// Writes the text (to the section file: added at its end).  With
// withRest the rest of the source follows in the same file, so that the
// completed section file appears whole or not at all; a section alone is
// added in place, at the same cost at every section.
void writeText(core::Program& p, bool withRest) {
  core::EditorState& e = p.editor;
  core::LoadState& s = core::loadState(p);
  TextWriter w(p, errors::step::kSaveText);
  // While a file is edited in sections every save goes to the section
  // file: fileName is the source, which is only read.
  if (s.sectioned() || !s.sectionOutputName.empty()) {
    if (s.sectionOutputName.empty())
      errors::reportError(p, errors::ErrorKind::BadFileName, errors::step::kSaveText);
    if (withRest)
      w.append(s.sectionOutputName.view());
    else
      w.addTo(s.sectionOutputName.view());
  } else {
    if (!isValidFileName(p, e.fileName.view()))
      errors::reportError(p, errors::ErrorKind::BadFileName, errors::step::kSaveText);
    w.create(e.fileName.view());
  }
  // A section ends where the next begins; the last ends as the file did.
  writeTextLines(p, w, !s.sectioned() || s.lastSectionLoaded);
  if (withRest) copyRestOfFile(p, w);
  // Closed first: the text counts as saved only once the file is complete.
  w.close();
  e.fileChanged = false;
  e.lineDirty = false;
}

// A file that changed on disk since the text came from it, or that the
// text holds only part of, is written over only when the user says so.
bool mayWriteOver(core::Program& p) {
  const core::EditorState& e = p.editor;
  const core::LoadState& s = core::loadState(p);
  if (s.sectioned()) return true;
  if (changedSinceStamped(p, e.fileName.view()) &&
      !screen::askDefaultNo(p, e.fileName.str() + " changed on disk since it was loaded. Save over it? (y/N) "))
    return false;
  if (s.partOf.empty() || !p.platform.files.sameFile(e.fileName.view(), s.partOf.view())) return true;
  return screen::askDefaultNo(p, "The text is not the whole file. Save over " + e.fileName.str() + "? (y/N) ");
}

bool save(core::Program& p, After after) {
  core::EditorState& e = p.editor;
  core::LoadState& s = core::loadState(p);
  SaveState& saved = saveState(p);
  // A sectioned text is written to its section file, never to its source.
  const std::optional<std::string> ownCopy =
      s.sectioned() ? std::nullopt : ownCopyPath(p, e.fileName.view());
  if (ownCopy) e.fileName = *ownCopy;
  if (!mayWriteOver(p)) return false;
  const bool completes = s.sectioned() && !e.appendMode && after == After::Everything;
  if (completes && !s.lastSectionLoaded)
    // A failure while copying writes the section and the copy again.
    errors::runStep(p, errors::step::kCopyRest, [&] { writeText(p, true); });
  else
    writeText(p, false);
  // What the file holds now is the text.
  s.partOf = "";
  if (!s.sectioned()) {
    stampFile(p, e.fileName.view());
    // Its lines are the file's now, in the form they were written in.
    core::TextSource& source = core::textSource(p);
    source.form = writtenTextForm(p);
    source.name = e.fileName;
    source.firstLine = 1;
    source.firstOffset = 0;
    source.lineCount = p.text.lineCount;
  }
  if (ownCopy) {
    showNameField(p, e.fileName.view());
    announceOwnCopy(p);
  }
  if (e.appendMode || after == After::StopAfterWriting) return true;
  if (completes) {
    s.sectionLinesRead = 0;
    s.sectionOutputName = "";
    s.lastSectionLoaded = false;
    saved.clearAfterSave = true;
  }
  if (saved.clearAfterSave) {
    editor::resetBuffer(p);
    e.fileName = "";
  }
  if (core::AlarmState& a = core::alarmState(p); a.editingAlarms) {
    a.editingAlarms = false;
    editor::resetBuffer(p);
  }
  if (!screen::askDefaultYes(p, "Exit Veldrix? (Y/n) ")) {
    if (saved.clearAfterSave) editor::redrawWindow(p);
    return true;
  }
  popup::goToSleep(p);
  return true;
}

}  // namespace

SaveState& saveState(core::Program& p) { return p.data.get<SaveState>(); }

bool saveText(core::Program& p) { return save(p, After::Everything); }

void saveSection(core::Program& p) { save(p, After::StopAfterWriting); }

void saveBlock(core::Program& p, std::string_view path) {
  const core::EditorState& e = p.editor;
  const core::TextBuffer& t = p.text;
  if (!isValidFileName(p, path)) errors::reportError(p, errors::ErrorKind::BadFileName, errors::step::kSaveBlock);
  TextWriter w(p, errors::step::kSaveBlock);
  w.create(path);
  // A block makes a new file.
  const charset::FileForm form = charset::newTextForm(p.platform.files.textSetting());
  w.setForm(form.encoding, form.lineEnd);
  const int left = std::clamp<int>(std::min(e.blockLeftColumn, e.blockRightColumn), 1, core::TextBuffer::kFullWidth);
  const int right = std::clamp<int>(std::max(e.blockLeftColumn, e.blockRightColumn), 1, core::TextBuffer::kFullWidth);
  const int first = std::max<int>(1, std::min(e.blockStartLine, e.blockEndLine));
  const int last = std::min<int>(core::TextBuffer::maxLines, std::max(e.blockStartLine, e.blockEndLine));
  for (int i = first; i <= last; ++i) w.writeLine(t.line(i).substr(size_t(left - 1), size_t(right - left + 1)));
  w.close();
}

void copyRestOfFile(core::Program& p, TextWriter& out) {
  const core::EditorState& e = p.editor;
  const core::LoadState& s = core::loadState(p);
  out.setStep(errors::step::kCopyRest);
  ReadBuffer buffer;
  TextReader source(p, buffer);
  errors::errorReportState(p).loadFileName = e.fileName.view();
  source.open(e.fileName.view(), errors::step::kCopyRest, core::textSource(p).form);
  source.seekTo(s.nextSectionOffset);
  // Byte for byte, as it stands, up to the end of its text.
  source.copyRest([&](std::string_view bytes) { out.writeBytes(bytes); });
  source.close();
}

}  // namespace files
