#include "editor/line_drawing.h"

#include <string>

#include "core/key_codes.h"
#include "core/program.h"
#include "editor/cursor_movement.h"
#include "editor/redraw.h"

namespace editor {

namespace {

namespace k = core::keys;

// Code page 437 box characters, one row per Alt key, elements 1 to 13.
constexpr uint8_t kBoxSets[LineDrawState::kSets][LineDrawState::kElements] = {
    {192, 179, 217, 196, 197, 196, 218, 179, 191, 193, 195, 180, 194},  // Alt-1 single
    {200, 186, 188, 205, 206, 205, 201, 186, 187, 202, 204, 185, 203},  // Alt-2 double
    {212, 179, 190, 205, 216, 205, 213, 179, 184, 207, 198, 181, 209},  // Alt-3 single vertical
    {211, 186, 189, 196, 215, 196, 214, 186, 183, 208, 199, 182, 210},  // Alt-4 double vertical
};

}  // namespace

LineDrawState& lineDrawState(core::Program& p) { return p.data.get<LineDrawState>(); }

uint8_t boxSetElement(uint8_t altScanCode, int element) {
  return kBoxSets[altScanCode - k::kAlt1][element - 1];
}

uint8_t boxElement(core::Program& p, int element) {
  if (element < 1 || element > LineDrawState::kElements) return ' ';
  return lineDrawState(p).elements[element - 1];
}

void drawStep(core::Program& p, int digit) {
  core::EditorState& e = p.editor;
  if (e.lineDrawSet == 0) return;
  DrawDirection& d = lineDrawState(p).drawDirection;
  using D = DrawDirection;
  // The cursor stands one column right of the character just written.
  auto back = [&] { e.cursorColumn = int16_t(e.cursorColumn - 1); };
  auto left = [&] {
    if (e.cursorColumn > 2) e.cursorColumn = int16_t(e.cursorColumn - 2);
  };
  auto up = [&] {
    back();
    cursorUp(p);
    d = D::Up;
  };
  auto down = [&] {
    back();
    cursorDown(p);
    d = D::Down;
  };
  auto goLeft = [&] {
    left();
    d = D::Left;
  };
  auto goRight = [&] { d = D::Right; };
  switch (digit) {
    case 1:
      if (d == D::Left)
        up();
      else
        goRight();
      break;
    case 3:
      if (d == D::Down)
        goLeft();
      else
        up();
      break;
    case 7:
      if (d == D::Left)
        down();
      else
        goRight();
      break;
    case 9:
      if (d == D::Up)
        goLeft();
      else
        down();
      break;
    case 5:
      if (d == D::Left)
        goLeft();
      else if (d == D::Up)
        up();
      else if (d == D::Down)
        down();
      break;
    case 8: up(); break;
    case 2: down(); break;
    case 4: goLeft(); break;
    case 6: goRight(); break;
    case 0:
      if (e.lastScanCode == k::kCtrlRight || e.lastScanCode == k::kCtrlLeft) {
        // A tee leaves the line unmarked as changed, so the move would not
        // redraw it: draw it before leaving.
        const bool goingUp = d == D::Up;
        back();
        drawCursorLine(p);
        if (goingUp) {
          cursorUp(p);
          d = D::Up;
        } else {
          cursorDown(p);
          d = D::Down;
        }
      } else if ((e.lastScanCode == k::kCtrlEnd || e.lastScanCode == k::kCtrlHome) && d == D::Left) {
        goLeft();
      }
      break;
    default: break;
  }
}

}  // namespace editor
