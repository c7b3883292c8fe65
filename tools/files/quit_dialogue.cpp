/*
 * Runs the dialogues for leaving and saving. The last scan code picks the way out; on the saving
 * way a marked block is offered first, then a pending section file, then the whole text under its
 * present or a newly asked name. The questions only settle the name and the clearAfterSave flag,
 * and saveText then does the writing and offers the exit.
 */
#include "tools/files/quit_dialogue.h"

#include <string>

#include "core/alarm_state.h"
#include "core/key_codes.h"
#include "core/load_state.h"
#include "core/program.h"
#include "core/run_mode.h"
#include "editor/commit.h"
#include "tools/errors/error_report.h"
#include "tools/files/ask_file_name.h"
#include "tools/files/name_field.h"
#include "tools/files/save_text.h"
#include "tools/popup/go_to_sleep.h"
#include "screen/color_scheme.h"
#include "screen/prompt_line.h"
#include "screen/screen_writer.h"

namespace files {

namespace {

constexpr int kStatusRow = 25;

bool resident(core::Program& p) { return p.data.get<core::RunMode>().resident; }

void showSaving(core::Program& p, std::string_view name, int column) {
  const screen::ColorScheme& c = screen::colors(p);
  screen::ScreenWriter w(p);
  // Blanks the whole row first, so no remains of a longer prompt show around the name.
  w.write(std::string(80, ' '), 0, kStatusRow, 1, c.highlightAttr);
  w.write("Saving " + std::string(name), 0, kStatusRow, column, c.highlightAttr);
}

// Leaving the alarm list any way but Alt-X keeps the queue as it was.
void dropAlarmEdit(core::Program& p) {
  core::AlarmState& a = core::alarmState(p);
  if (!a.editingAlarms) return;
  a.editingAlarms = false;
  editor::resetBuffer(p);
}

// Only a program that is not resident asks about changes, and after a yes it ends the process;
// otherwise control goes to goToSleep.
void quitWithoutSaving(core::Program& p) {
  dropAlarmEdit(p);
  if (!resident(p) && p.editor.fileChanged && !screen::askDefaultNo(p, "Quit without saving? (y/N)")) return;
  if (!resident(p) && p.editor.fileChanged) {
    p.platform.screen.setCursor(24, 1);
    p.platform.process.end();
  }
  popup::goToSleep(p);
}

// Answer B (or anything but F) at "Save File or Block (f/B) ".
void saveBlockDialogue(core::Program& p) {
  FileNameAnswer answer = askFileName(p);
  if (answer.escaped || answer.name.empty()) return;
  // The source of a sectioned file is only read until it is complete.
  if (core::loadState(p).sectioned() && p.platform.files.sameFile(answer.name, p.editor.fileName.view())) {
    screen::showMessage(p, "That is the file being edited in sections: name another file.");
    return;
  }
  showSaving(p, answer.name, 32);
  saveBlock(p, answer.name);
}

}  // namespace

void quitDialogue(core::Program& p) {
  if (p.editor.lastScanCode == core::keys::kAltQ)
    quitWithoutSaving(p);
  else if (!p.finishAlarmEdit || !p.finishAlarmEdit(p))
    saveAndQuitDialogue(p);
}

void saveAndQuitDialogue(core::Program& p) {
  core::EditorState& e = p.editor;
  core::LoadState& s = core::loadState(p);
  SaveState& saved = saveState(p);
  // Commits the line being typed before any question, so that whatever is saved includes it.
  editor::commitLine(p);
  if (e.blockStartLine > 0) {
    platform::Key k = screen::askKey(p, "Save File or Block (f/B) ");
    if (screen::isEscape(k)) return;
    if (k.character != 'F') {
      saveBlockDialogue(p);
      return;
    }
  }
  // With a section file pending, the name question is skipped: fileName is the source, which is
  // only read, and saveText writes to the section file.
  if (!s.sectionOutputName.empty()) {
    showSaving(p, s.sectionOutputName.view(), 30);
    saveText(p);
    return;
  }
  // Starting from N sends a text without a name straight to the file name question.
  char answer = 'N';
  // Cleared here because an earlier save may have left it on.
  saved.clearAfterSave = false;
  if (!e.fileName.empty()) {
    const std::string question = "Save file as " + e.fileName.str() + " (Y/n/c) ";
    for (;;) {
      platform::Key k = screen::askKey(p, question);
      if (screen::isEscape(k)) return;
      if (k.character == 13) k.character = 'Y';
      if (k.character == 'C' || k.character == 'Y' || k.character == 'N') {
        answer = char(k.character);
        break;
      }
    }
    // C saves like Y, but has the text and its name cleared afterwards.
    saved.clearAfterSave = answer == 'C';
  }
  if (answer == 'N') {
    FileNameAnswer name = askFileName(p);
    if (name.escaped) return;
    // An empty name is taken as a wish to leave without saving, confirmed only if the text
    // changed.
    if (name.name.empty()) {
      if (e.fileChanged && !screen::askDefaultNo(p, "Quit without saving (y/N)")) return;
      popup::goToSleep(p);
      return;
    }
    e.fileName = name.name;
    showNameField(p, e.fileName.view());
  }
  showSaving(p, e.fileName.view(), 32);
  saveText(p);
}

void quitAfterFailure(core::Program& p) {
  for (;;) {
    try {
      saveAndQuitDialogue(p);
      return;
    } catch (const errors::ErrorUnwind& u) {
      // An abandoned error ends the dialogue; after others it starts again from its first
      // question.
      if (u.abandoned) return;
    }
  }
}

}  // namespace files
