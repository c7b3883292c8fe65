#include "screen/status_line.h"

#include <cstring>

#include "core/program.h"
#include "screen/color_scheme.h"
#include "screen/screen_writer.h"
#include "screen/sounds.h"

namespace screen {

namespace {
constexpr const char* kIndicator[4] = {"  ", " N", "C ", "CN"};
constexpr uint8_t kLockBits = 0x60;  // Num Lock (bit 5) and Caps Lock (bit 6)
}

std::string statusTemplate() {
  return std::string("EOF:     Row:     Col:     Mar:          File: ") + std::string(status::kNoName) +
         std::string(18, ' ') + "WI    ";
}

std::string threeDigits(int n) {
  std::string s = "00" + std::to_string(n);
  return s.substr(s.size() - 3);
}

StatusLine& statusLine(core::Program& p) {
  StatusLine& s = p.data.get<StatusLine>();
  if (!s.initialised) {
    std::string t = statusTemplate();
    std::memcpy(s.text, t.data(), StatusLine::kWidth);
    s.initialised = true;
  }
  return s;
}

void setStatusField(core::Program& p, int column, std::string_view text) {
  StatusLine& s = statusLine(p);
  for (size_t i = 0; i < text.size() && column - 1 + int(i) < StatusLine::kWidth; ++i)
    s.text[column - 1 + i] = text[i];
}

void setFileField(core::Program& p, std::string_view text) {
  constexpr std::string_view kCut = "..";
  std::string field(text);
  if (field.size() > size_t(status::kFileFieldWidth))
    field = std::string(kCut) + field.substr(field.size() - (status::kFileFieldWidth - kCut.size()));
  field.resize(status::kFileFieldWidth, ' ');
  setStatusField(p, status::kFileField, field);
}

void showStatusLine(core::Program& p) {
  ScreenWriter(p).write(statusLine(p).view(), 0, 25, 1, colors(p).highlightAttr);
}

void updateStatusLine(core::Program& p) {
  core::EditorState& e = p.editor;
  if (e.cursorLine > e.bottomLine) e.cursorLine = e.bottomLine;
  if (e.cursorLine > core::TextBuffer::maxLines) e.cursorLine = core::TextBuffer::maxLines;
  setStatusField(p, status::kEof, threeDigits(p.text.lineCount));
  setStatusField(p, status::kRow, threeDigits(e.cursorLine));
  setStatusField(p, status::kCol, threeDigits(e.cursorColumn));
  showStatusLine(p);
  if (e.insertMode)
    setInsertCursor(p);
  else
    setOvertypeCursor(p);
}

void showShiftState(core::Program& p, uint8_t value) {
  setStatusField(p, status::kKeyboard, kIndicator[(value & kLockBits) / 32]);
  showStatusLine(p);
  statusLine(p).shownShiftState = uint8_t(value & kLockBits);
}

void checkShiftIndicator(core::Program& p) {
  StatusLine& s = statusLine(p);
  uint8_t value = p.platform.keyboard.shiftFlags() & kLockBits;
  if (value == s.shownShiftState) return;
  showShiftState(p, value);
  const SoundSettings& snd = sounds(p);
  if (snd.clickDuration > 0) p.platform.speaker.sound(snd.toneBase + value, snd.toneDuration);
}

void setCursorShapesForAdapter(core::Program& p) {
  CursorShapes& c = p.data.get<CursorShapes>();
  if (p.platform.screen.monochrome())
    c = CursorShapes{11, 13, 13};
  else
    c = CursorShapes{4, 7, 7};
}

void setInsertCursor(core::Program& p) {
  const CursorShapes& c = p.data.get<CursorShapes>();
  p.platform.screen.setCursorShape(c.insertStart, c.insertEnd);
}

void setOvertypeCursor(core::Program& p) {
  const CursorShapes& c = p.data.get<CursorShapes>();
  p.platform.screen.setCursorShape(c.overtypeLine, c.overtypeLine);
}

}  // namespace screen
