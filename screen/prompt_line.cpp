#include "screen/prompt_line.h"

#include <algorithm>
#include <string>

#include "core/key_codes.h"
#include "core/line_scan.h"
#include "core/program.h"
#include "screen/color_scheme.h"
#include "screen/prompt_field.h"
#include "screen/screen_writer.h"
#include "screen/sounds.h"
#include "screen/status_line.h"

namespace screen {

namespace {

constexpr int kPromptRow = 25;
constexpr int kColumns = 80;

// Chirp divisors of timer channel 2 (about 896 Hz, then about 752 Hz).
constexpr uint16_t kChirpFirstDivisor = 0x0533, kChirpSecondDivisor = 0x0633;
constexpr int kChirpDelayCount = 20;

// These two keep blanks typed at the end of the answer.
bool keepsTrailingBlanks(std::string_view promptText) {
  return promptText == "Search for: " || promptText == "Replace with: ";
}

void blankPromptRow(core::Program& p) {
  ScreenWriter(p).write(std::string(kColumns, ' '), 0, kPromptRow, 1, colors(p).highlightAttr);
}

// Console text that must not scroll the screen: the teletype moves on
// past column 80, so the last column is written directly.
void printOnPromptRow(core::Program& p, std::string_view text, int column, uint8_t attribute) {
  int fits = std::max(0, kColumns - column + 1);
  text = text.substr(0, std::min<size_t>(text.size(), size_t(fits)));
  std::string_view last;
  if (column + int(text.size()) - 1 == kColumns) {
    last = text.substr(text.size() - 1);
    text.remove_suffix(1);
  }
  p.platform.screen.consoleWrite(text, attribute);
  if (!last.empty()) ScreenWriter(p).write(last, 0, kPromptRow, kColumns, attribute);
}

void placeFieldCursor(core::Program& p, int row) {
  const PromptField& f = p.data.get<PromptField>();
  p.platform.screen.setCursor(row, f.firstColumn + p.editor.cursorColumn - 1);
}

LineAnswer readLine(core::Program& p, std::string_view promptText, bool masked) {
  core::EditorState& e = p.editor;
  core::TextBuffer& t = p.text;
  PromptField& field = p.data.get<PromptField>();
  if (!promptText.empty()) {
    int start = std::max(1, 35 - int(promptText.size()) / 2);
    blankPromptRow(p);
    ScreenWriter(p).write(promptText, 0, kPromptRow, start, colors(p).highlightAttr);
    int gap = core::lastNonBlank(promptText, 1, ' ');
    if (!promptState(p).inputNoGap) gap += 2;
    p.platform.screen.setCursor(kPromptRow, std::min(start + gap, kColumns));
  }
  const int16_t keptLine = e.cursorLine, keptColumn = e.cursorColumn, keptWidth = t.lineWidth;
  e.cursorLine = 0;
  e.cursorColumn = 1;
  const int row = p.platform.screen.cursorRow();
  field.firstColumn = int16_t(p.platform.screen.cursorColumn());
  field.masked = masked;
  t.lineWidth = int16_t(std::max(1, kColumns - field.firstColumn));
  field.width = t.lineWidth;
  t.blankLine(0);

  platform::Key key;
  for (;;) {
    key = waitForKey(p);
    if (key.character == core::keys::kEnter || key.character == core::keys::kEscape) break;
    if (!key.extended()) {
      if (key.character == core::keys::kBackspace)
        backspaceInField(p);
      else
        typeIntoField(p, key.character);
    } else if (key.scan == core::keys::kRefusedCharacter) {
      click(p);
    }
    drawField(p);
    placeFieldCursor(p, row);
  }

  std::string answer;
  if (keepsTrailingBlanks(promptText))
    answer = std::string(t.line(0).substr(0, e.cursorColumn - 1));
  else
    answer = std::string(t.line(0).substr(0, core::lastNonBlank(t.line(0).substr(0, t.lineWidth), 1, ' ')));
  t.setLine(0, answer);
  e.cursorLine = keptLine;
  e.cursorColumn = keptColumn;
  t.lineWidth = keptWidth;
  field.masked = false;
  return LineAnswer{answer, key.character};
}

}  // namespace

PromptState& promptState(core::Program& p) { return p.data.get<PromptState>(); }

platform::Key waitForKey(core::Program& p) {
  std::optional<platform::Key> key;
  while (!(key = p.platform.keyboard.readKeyNoWait())) p.platform.keyboard.idle();
  return *key;
}

platform::Key askKey(core::Program& p, std::string_view promptText) {
  const ColorScheme& c = colors(p);
  blankPromptRow(p);
  if (sounds(p).clickFrequency > 0) attentionChirp(p);
  int column = std::max(1, 41 - int(promptText.size()) / 2);
  p.platform.screen.setCursor(kPromptRow, column);
  p.platform.screen.showCursor(true);
  printOnPromptRow(p, promptText, column, c.highlightAttr);
  platform::Key key = waitForKey(p);
  if (!key.extended() && key.character >= 'a' && key.character <= 'z') key.character = uint8_t(key.character - 'a' + 'A');
  updateStatusLine(p);
  promptState(p).promptAnswer = key;
  return key;
}

LineAnswer inputLine(core::Program& p, std::string_view promptText) { return readLine(p, promptText, false); }

LineAnswer inputLineMasked(core::Program& p, std::string_view promptText) { return readLine(p, promptText, true); }

void attentionChirp(core::Program& p) {
  p.platform.speaker.chirp(kChirpFirstDivisor, kChirpSecondDivisor, kChirpDelayCount);
}

void showMessage(core::Program& p, std::string_view text) { askKey(p, text); }

void showNotice(core::Program& p, std::string_view text) {
  blankPromptRow(p);
  ScreenWriter(p).write(text, 0, kPromptRow, std::max(1, 41 - int(text.size()) / 2), colors(p).highlightAttr);
  while (!p.platform.keyboard.keyWaiting()) p.platform.keyboard.idle();
  showStatusLine(p);
}

bool askDefaultNo(core::Program& p, std::string_view question) { return askKey(p, question).character == 'Y'; }

bool askDefaultYes(core::Program& p, std::string_view question) { return askKey(p, question).character != 'N'; }

}  // namespace screen
