#pragma once
#include <cstdint>

#include "pc/abi/far_pointer.h"

namespace machine { class Machine; }

// The BIOS services a program calls: video (INT 10h), keyboard (INT 16h),
// printer (INT 17h) and the notification device (notify_service.h),
// through the machine's current vector table.
// Rows, columns and pages are 0-based, as the BIOS counts them.
namespace machine::bios {

// --- video
void setVideoMode(Machine& m, uint8_t mode);  // 00h
// The cursor type word (01h): start line high, end line low; bit 5 of
// the start line hides the cursor.
void setCursorType(Machine& m, uint16_t type);
void setCursorPosition(Machine& m, uint8_t page, uint8_t row, uint8_t column);  // 02h
// Row high, column low, as 03h gives it and setCursorPosition takes it.
void setCursorPosition(Machine& m, uint8_t page, uint16_t position);
struct CursorState {
  uint16_t type = 0;      // as setCursorType takes it
  uint16_t position = 0;  // row high, column low
};
CursorState readCursor(Machine& m, uint8_t page);  // 03h
void setActivePage(Machine& m, uint8_t page);      // 05h
// Blanks rows 1-25 in an attribute (06h, whole window).
void clearWindow(Machine& m, uint8_t attribute);
// A character and attribute at the cursor, the cursor left in place (09h).
void writeCharacter(Machine& m, uint8_t character, uint8_t attribute, uint8_t page = 0);
// A character as a console prints it: the cursor moves on, CR, LF, BS
// and BEL act, the screen scrolls at the bottom (0Eh).
void teletype(Machine& m, uint8_t character, uint8_t page = 0);
struct VideoState {
  uint8_t mode = 0, columns = 0, page = 0;
};
VideoState videoState(Machine& m);  // 0Fh
// An EGA or VGA answers the EGA information call (12h, BL 10h).
bool egaPresent(Machine& m);
// A screen-virtualising multitasker hands back a shadow buffer for the
// video address (FEh) and is told which cells changed (FFh); without one
// the address comes back unchanged.
FarPtr videoBuffer(Machine& m, FarPtr video);
void updateVideoBuffer(Machine& m, FarPtr buffer, uint16_t cells);

// --- keyboard
struct KeyWord {
  uint8_t character = 0, scan = 0;
};
bool keyWaiting(Machine& m);  // 01h
KeyWord readKey(Machine& m);  // 00h, waits

// --- printer: the status byte the service returns (machine::lpt bits)
uint8_t printCharacter(Machine& m, uint16_t printer, uint8_t character);  // 00h
uint8_t initialisePrinter(Machine& m, uint16_t printer);                  // 01h

// --- notification device: the byte the service returns in AH
// (machine::notify::kFailed)
void putNoticeTitleCharacter(Machine& m, uint8_t character);  // 00h
void putNoticeTextCharacter(Machine& m, uint8_t character);   // 01h
uint8_t sendNotice(Machine& m);                               // 02h
uint8_t noticeStatus(Machine& m);                             // 03h

}  // namespace machine::bios
