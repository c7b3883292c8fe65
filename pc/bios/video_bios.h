#pragma once
#include <cstdint>

#include "pc/abi/video_memory.h"

namespace machine {

class Machine;
struct Registers;

// What a host needs to show the screen.
struct CursorState {
  int row = 0, column = 0;  // 0-based
  int startLine = 6, endLine = 7;
  bool visible = true;
};

// INT 10h over B800h (or B000h when the equipment word says monochrome)
// text memory: mode, cursor shape and position, page, teletype output,
// write with attribute, scrolling, mode query, EGA information and the
// multitasker shadow-buffer calls (which, with no multitasker, change
// nothing).
class VideoBios {
 public:
  enum class Adapter { Vga, Cga, Monochrome };

  explicit VideoBios(Machine& m) : m_(m) {}
  // Sets the equipment word for the adapter and installs INT 10h.
  void install(Adapter adapter = Adapter::Vga);
  Adapter adapter() const { return adapter_; }

  uint16_t videoSegment() const;
  // The 80x25 cells (character, attribute) of the active page.
  const uint8_t* visibleCells() const;
  CursorState cursor() const;

  static constexpr uint16_t kColourSegment = video::kColourSegment;
  static constexpr uint16_t kMonoSegment = video::kMonoSegment;
  static constexpr uint16_t kPageBytes = video::kPageBytes;

 private:
  void onInt10(Registers& r);
  void setMode(uint8_t mode);
  void teletype(uint8_t ch);
  void scrollUp(int lines, int top, int left, int bottom, int right, uint8_t attr);

  Machine& m_;
  Adapter adapter_ = Adapter::Vga;
};

}  // namespace machine
