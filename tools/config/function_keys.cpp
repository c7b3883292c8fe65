#include "tools/config/function_keys.h"

#include <string>

#include "core/program.h"
#include "editor/commit.h"
#include "editor/redraw.h"
#include "tools/errors/error_report.h"
#include "tools/files/data_file.h"
#include "tools/files/file_load.h"
#include "tools/files/name_field.h"
#include "tools/files/text_reader.h"
#include "screen/prompt_line.h"
#include "screen/sounds.h"

namespace config {

namespace {

constexpr std::string_view kClearQuestion = "Clear current file & load new file? ";

core::FixedString<80>& slot(FunctionKeyFiles& k, int n) { return k.functionKeyFiles[n - 1]; }

// A changed text is kept unless the user agrees; a key file (its first
// line starting "AUTO-LOAD:") and a one-line text are replaced without a
// question.
bool mayReplaceText(core::Program& p) {
  // A line typed below the last one counts once it is committed.
  editor::commitLine(p);
  const core::TextBuffer& t = p.text;
  if (t.lineCount <= 1 || !p.editor.fileChanged) return true;
  if (t.line(1).substr(0, kAutoLoadMark.size()) == kAutoLoadMark) return true;
  return screen::askKey(p, kClearQuestion).character != 'N';
}

// Sets the slots from the key file at path; the slots of missing lines
// keep their names.
void readKeyFile(core::Program& p, FunctionKeyFiles& k, const std::string& path, std::string_view name) {
  files::ReadBuffer buffer;
  files::TextReader reader(p, buffer);
  errors::errorReportState(p).loadFileName = path;
  reader.open(path, errors::step::kReadKeyFile);
  for (int lineNumber = 1; lineNumber <= kKeyFileLines && !reader.atEnd(); ++lineNumber) {
    std::string line = reader.readLine();
    if (int n = slotOfKeyFileLine(lineNumber)) slot(k, n) = slotFileName(line);
  }
  reader.close();
  k.keysReadFrom = name;
}

// Nothing to look for: a search for no name could never end.
void sayNoFile(core::Program& p, int n, std::string_view keyFile) {
  screen::click(p);
  screen::showMessage(p, functionKeyName(n) + " has no file in " + std::string(keyFile));
}

}  // namespace

FunctionKeyFiles& functionKeyFiles(core::Program& p) { return p.data.get<FunctionKeyFiles>(); }

void functionKeyCommand(core::Program& p, uint8_t scanCode) {
  const int n = functionKeySlot(scanCode);
  if (n == 0) return;
  FunctionKeyFiles& k = functionKeyFiles(p);
  // An empty slot of a sub-menu says so; one of the main key file reads it
  // again (as before the first key file), so a file just bound to the key
  // in it and saved is loaded.
  if (n != 1 && slot(k, n).empty() && !k.keysReadFrom.empty() && k.keysReadFrom.view() != kMainKeyFile) {
    sayNoFile(p, n, k.keysReadFrom.view());
    return;
  }
  if (!mayReplaceText(p)) return;
  k.keyFileName = "";
  k.slotIsKeyFile = false;
  if (n == 1 || slot(k, n).empty()) {
    // F1 always goes back to the main key file; the first press of any
    // key reads it too.
    k.keyFileName = kMainKeyFile;
    k.lookupDir = files::dataDirectory(p);
  } else if (namesKeyFile(slot(k, n).view())) {
    k.keyFileName = slot(k, n).view();
    k.lookupDir = "";
    k.slotIsKeyFile = true;
  }

  std::string dir = k.lookupDir.str();
  std::string loadPath;
  if (!k.keyFileName.empty()) {
    const std::string keyFile = k.keyFileName.str();
    files::LookupOutcome found = files::LocateDataFile(p, keyFile, dir);
    k.lookupDir = dir;
    if (found == files::LookupOutcome::Cancelled) return;
    readKeyFile(p, k, dir + keyFile, keyFile);
    loadPath = dir + keyFile;
  }
  if (!k.slotIsKeyFile) {
    const std::string name = slot(k, n).str();
    if (name.empty()) {
      sayNoFile(p, n, k.keysReadFrom.view());
      return;
    }
    files::LookupOutcome found = files::LocateDataFile(p, name, dir);
    k.lookupDir = dir;
    if (found == files::LookupOutcome::Cancelled) return;
    loadPath = dir + name;
  }
  files::loadTextFile(p, loadPath);
  // The field names the file now shown: after a sub-menu key that is the
  // sub-menu itself, not the file its line of the same key names.
  files::showNameField(p, loadPath);
  editor::redrawWindow(p);
}

}  // namespace config
