#include "tools/files/file_load.h"

#include <algorithm>
#include <string>

#include "core/load_state.h"
#include "core/program.h"
#include "core/text_source.h"
#include "editor/commit.h"
#include "editor/redraw.h"
#include "tools/errors/error_report.h"
#include "tools/filemanager/file_manager.h"
#include "tools/files/buffer_full_step.h"
#include "tools/files/disk_stamp.h"
#include "tools/files/dos_name_check.h"
#include "tools/files/loading_file.h"
#include "tools/files/long_line_step.h"
#include "tools/files/name_field.h"
#include "tools/files/tab_expansion.h"
#include "tools/files/text_reader.h"
#include "screen/color_scheme.h"
#include "screen/prompt_line.h"
#include "screen/screen_writer.h"
#include "screen/status_notice.h"

namespace files {

namespace {

constexpr int kMaxLines = core::TextBuffer::maxLines;

// Marks the dialogue as running for as long as it does, on every way out.
class DialogueRunning {
 public:
  explicit DialogueRunning(core::LoadState& s) : s_(s), was_(s.inDialogue) { s_.inDialogue = true; }
  ~DialogueRunning() { s_.inDialogue = was_; }

 private:
  core::LoadState& s_;
  bool was_;
};

// Of a line longer than the text is wide, at most a screenful is held: the
// long-line question shows no more than that, and a wrap keeps two rows.
constexpr size_t kKeptPerLine = 25 * core::TextBuffer::kFullWidth;

// A very long line is being read past: show that the load is working, and
// let Escape abandon it.
bool keepReading(core::Program& p, uint64_t skipped) {
  const std::string progress = "Reading a very long line: " + std::to_string(skipped >> 20) + " MB. Escape stops.";
  screen::ScreenWriter(p).write(progress + std::string(80 - progress.size(), ' '), 0, 25, 1,
                                screen::colors(p).highlightAttr);
  p.platform.keyboard.poll();
  if (auto key = p.platform.keyboard.readKeyNoWait(); key && !key->extended() && key->character == 27) abortLoad(p);
  return true;
}

// The file a text was read from, and which of its lines it holds; a text
// appended to keeps its own.  A file whose characters the PC set cannot
// all show says so once.
void noteTextSource(core::Program& p, const charset::FileForm& form, const std::string& path,
                    int32_t linesBefore, uint32_t firstOffset, const bool* startsSource) {
  if (form.outsideSet && linesBefore == 0)
    screen::postNotice(p, path.substr(path.find_last_of("\\:") + 1) +
                              " holds characters outside the PC set: shown as bytes.");
  if (p.editor.appendMode) return;
  core::TextSource& source = core::textSource(p);
  source.form = form;
  source.name = path;
  source.firstLine = linesBefore + 1;
  source.firstOffset = firstOffset;
  source.lineCount = 0;
  for (int i = 1; i <= p.text.lineCount; ++i)
    if (startsSource[i]) ++source.lineCount;
}

void leaveSectionMode(core::LoadState& s) {
  s.sectionLinesRead = 0;
  s.nextSectionOffset = 0;
  s.sectionOutputName = "";
  s.lastSectionLoaded = false;
}

void openLoadingFile(core::Program& p, std::string_view path, int16_t stepNumber) {
  errors::errorReportState(p).loadFileName = path;
  if (!namesAFile(p, path)) errors::reportError(p, errors::ErrorKind::BadFileName, stepNumber);
  TextReader(p, loadingFile(p).buffer).open(path, stepNumber);
}

void dialoguePass(core::Program& p) {
  core::EditorState& e = p.editor;
  core::LoadState& s = core::loadState(p);
  leaveSectionMode(s);
  e.fileName = "";
  filemanager::fileManagerState(p).typedName = "";
  filemanager::ListResult chosen = filemanager::openFileManager(p);
  switch (chosen.end) {
    case filemanager::ListEnd::KeptListing:
    case filemanager::ListEnd::ProgramStarted: return;
    case filemanager::ListEnd::Escaped:
      showNameField(p, "");
      editor::redrawWindow(p);
      return;
    case filemanager::ListEnd::Chosen: break;
  }
  if (e.appendMode) {
    // The text the Alt-N command saved comes back from the disk first;
    // appending is on again however that load ends.
    struct AppendBackOn {
      core::EditorState& e;
      ~AppendBackOn() { e.appendMode = true; }
    } backOn{e};
    e.appendMode = false;
    loadTextFile(p, s.appendTargetName.view());
  }
  loadTextFile(p, chosen.path);
  // The name the text carries: after an append that of the text appended to.
  showNameField(p, e.fileName.view());
  editor::redrawWindow(p);
}

void loadByName(core::Program& p, std::string_view path) {
  core::EditorState& e = p.editor;
  core::LoadState& s = core::loadState(p);
  if (e.appendMode) {
    s.keptFileName = e.fileName;
  } else {
    editor::resetBuffer(p);
    s.partOf = "";
  }
  e.fileName = path;
  s.keepAsking = true;
  bool opened = false;
  errors::runStep(p, errors::step::kLoadFile, [&] {
    if (errors::takeErrorPending(p)) {
      // The load stops; what was read stays.  A text cut short by a failed
      // read loses the name, so that a save cannot put it over the file.
      if (e.appendMode)
        e.fileName = s.keptFileName;
      else if (opened)
        e.fileName = "";
      return;
    }
    TextReader(p, loadingFile(p).buffer).close();
    // Before the open: a file that does not open leaves the text to its
    // new name, not to the section file.
    leaveSectionMode(s);
    openLoadingFile(p, path, errors::step::kLoadFile);
    opened = true;
    if (!e.appendMode) stampFile(p, path);
    readLines(p);
  });
}

}  // namespace

LoadingFile& loadingFile(core::Program& p) { return p.data.get<LoadingFile>(); }

void fileLoadDialogue(core::Program& p) {
  DialogueRunning running(core::loadState(p));
  for (;;) {
    try {
      dialoguePass(p);
      return;
    } catch (const LoadAborted&) {
      TextReader(p, loadingFile(p).buffer).close();
    }
  }
}

void loadTextFile(core::Program& p, std::string_view path) {
  try {
    loadByName(p, path);
  } catch (const LoadAborted&) {
    TextReader(p, loadingFile(p).buffer).close();
    if (core::loadState(p).inDialogue) throw;
    fileLoadDialogue(p);
  }
}

void loadUnnamedText(core::Program& p, const std::vector<std::string>& lines) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  core::LoadState& s = core::loadState(p);
  TextReader(p, loadingFile(p).buffer).close();
  // Out of section mode first, so that the reset drops the sectioned file's
  // source and name as it does any other's: the calendar has neither.
  s.partOf = "";
  leaveSectionMode(s);
  editor::resetBuffer(p);
  const size_t kept = std::min(lines.size(), size_t(kMaxLines));
  for (size_t i = 0; i < kept; ++i) t.setLine(int(i + 1), lines[i]);
  t.lineCount = int16_t(kept);
  e.fileName = "";
  e.cursorLine = 1;
  e.cursorColumn = e.leftMargin;
  e.fileChanged = false;
  if (kept < lines.size()) screen::showMessage(p, "Text full: the rest of the calendar was not loaded.");
}

void readLines(core::Program& p) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  core::LoadState& s = core::loadState(p);
  TextReader reader(p, loadingFile(p).buffer);
  if (!e.appendMode) t.lineCount = 0;
  const int32_t startSections = s.sectionLinesRead;
  const int firstLoaded = t.lineCount + 1;
  // The file being read (the buffer-full step may take the text's name).
  const std::string path = e.fileName.str();
  bool startsSource[kMaxLines + 2] = {};
  uint32_t offsets[kMaxLines + 2] = {};
  bool appendCut = false;
  while (!reader.atEnd() && s.sectionLinesRead == startSections) {
    if (t.lineCount >= kMaxLines) {
      // Appending to a full text.
      appendCut = true;
      break;
    }
    ++t.lineCount;
    offsets[t.lineCount] = reader.offset();
    std::string text =
        expandTabsBeforeKeys(reader.readLine(kKeptPerLine, [&](uint64_t skipped) { return keepReading(p, skipped); }));
    t.setLine(t.lineCount, text);
    startsSource[t.lineCount] = true;
    e.cursorLine = t.lineCount;
    if (text.size() > size_t(core::TextBuffer::kFullWidth)) longLineStep(p, text);
    if (t.lineCount < kMaxLines || reader.atEnd()) continue;
    if (e.appendMode) {
      // Sections are for one file: an append stops when the text is full.
      appendCut = true;
      break;
    }
    // The form of the whole file is found before the section file's
    // question: a failure there closes every file, this one too.
    reader.form();
    if (!bufferFullStep(p, startsSource, offsets)) {
      s.sectionLinesRead = 0;
      e.fileName = "";
      break;
    }
  }
  // The form of the whole file, a section's too: before the file closes.
  const charset::FileForm form = reader.form();
  reader.close();
  noteTextSource(p, form, path, startSections, offsets[1], startsSource);
  e.cursorLine = int16_t(std::min(firstLoaded, kMaxLines));
  e.cursorColumn = e.leftMargin;
  if (s.sectionLinesRead > 0) {
    s.lastSectionLoaded = s.sectionLinesRead == startSections;
    if (s.lastSectionLoaded) s.sectionLinesRead = t.lineCount + 1;
  }
  if (e.appendMode) {
    e.fileName = s.keptFileName;
    e.topLine = int16_t(std::clamp(e.cursorLine - 10, 1, int(core::EditorState::lastTopLine)));
    e.bottomLine = int16_t(e.topLine + core::EditorState::pageLines - 1);
  }
  e.fileChanged = false;
  if (appendCut) {
    s.partOf = e.fileName;
    screen::showMessage(p, "Text full: the rest of the file was not appended.");
  }
}

}  // namespace files
