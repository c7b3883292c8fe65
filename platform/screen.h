#pragma once
#include <cstdint>
#include <string_view>

namespace machine { class Machine; }

namespace platform {

// The text screen through the video BIOS: cursor, console text, clearing.
// Rows and columns are 1-based here, as the program counts them.
class Screen {
 public:
  explicit Screen(machine::Machine& m) : m_(m) {}

  void setTextMode80();
  bool monochrome() const;
  void setCursor(int row, int column);
  int cursorRow() const;
  int cursorColumn() const;
  void setCursorShape(int startLine, int endLine);
  void showCursor(bool visible);
  // Console text at the cursor in an attribute; the cursor moves on and the
  // screen scrolls at the bottom.  CR and LF act as on a console.
  void consoleWrite(std::string_view text, uint8_t attribute);
  void clearScreen(uint8_t attribute = 0x07);
  // One cell as it stands in the active page.
  uint16_t cellAt(int row, int column) const;

 private:
  machine::Machine& m_;
  int shapeStart_ = 6, shapeEnd_ = 7;
};

}  // namespace platform
