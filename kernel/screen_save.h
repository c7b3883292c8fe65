#pragma once

namespace machine { class Machine; }

namespace kernel {

struct KernelState;

// The interrupted program's screen state through the video BIOS: mode and
// active page, cursor shape and position, the page's start in video memory.
void readVideoState(machine::Machine& m, KernelState& s);

// Which adapter: B000h for monochrome (equipment word bits 4-5 = 11b), else
// B800h; the CRT status port is the controller's base port + 6.
void findAdapter(machine::Machine& m, KernelState& s);

// The interrupted program's screen into the screen buffer and back.  Text
// modes copy 2000 words, other modes screenWords; on a colour adapter
// without retraceFree each byte waits for the start of a horizontal retrace.
void saveScreen(machine::Machine& m, KernelState& s);
// Mode, page and cursor as they were, then the words copied back.
void restoreScreen(machine::Machine& m, KernelState& s);

}  // namespace kernel
