#pragma once
#include <cstdint>
#include <string_view>

namespace machine { class Machine; }

namespace platform {

// Where direct writes go: the adapter's video segment, and whether each
// cell must be stored during a retrace (a CGA, which shows snow otherwise).
struct VideoAdapter {
  uint16_t segment = 0xB800;
  bool retraceWait = false;
};

// The text screen through the video BIOS: cursor, console text, clearing,
// and the video memory for the program's own fast writer.  Rows and
// columns are 1-based here, as the program counts them.
class Screen {
 public:
  explicit Screen(machine::Machine& m) : m_(m) {}

  void setTextMode80();
  bool monochrome() const;
  void setCursor(int row, int column);
  int cursorRow() const;
  int cursorColumn() const;
  // The BIOS keeps the shape (its cursor-type word at 0040:0060), so
  // showing and hiding the cursor keep whatever shape was set last.
  void setCursorShape(int startLine, int endLine);
  void showCursor(bool visible);
  // Console text at the cursor in an attribute; the cursor moves on and the
  // screen scrolls at the bottom.  CR and LF act as on a console.
  void consoleWrite(std::string_view text, uint8_t attribute);
  void clearScreen(uint8_t attribute = 0x07);

  // B000h for a monochrome adapter, else B800h; a colour adapter that
  // does not answer as an EGA or VGA is a CGA, which needs the retrace wait.
  VideoAdapter findAdapter() const;
  // The text (up to a character 0) as cells of one attribute straight into
  // the adapter's memory from a byte offset; through a screen-virtualising
  // multitasker's shadow buffer when one hands it back.
  void writeCells(const VideoAdapter& adapter, uint16_t offset, std::string_view text, uint8_t attribute);

 private:
  machine::Machine& m_;
};

}  // namespace platform
