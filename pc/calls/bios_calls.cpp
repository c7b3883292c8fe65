/*
 * Wraps the BIOS interrupts in typed functions, so that callers need not handle registers. Each
 * call starts from a fresh register set with the function number in AH, adds its arguments, raises
 * the interrupt and picks the results out of the registers the handler leaves. Because the calls
 * go through the machine's interrupts, a program that has taken over a vector sees them too.
 */
#include "pc/calls/bios_calls.h"

#include "pc/hardware/machine.h"
#include "pc/abi/notify_service.h"
#include "pc/abi/printer_status.h"

namespace machine::bios {

namespace {

constexpr uint8_t kVideoInterrupt = 0x10;
constexpr uint8_t kKeyboardInterrupt = 0x16;
constexpr uint8_t kPrinterInterrupt = 0x17;

// Video functions (AH).
constexpr uint8_t kSetMode = 0x00;
constexpr uint8_t kSetCursorType = 0x01;
constexpr uint8_t kSetCursorPosition = 0x02;
constexpr uint8_t kReadCursor = 0x03;
constexpr uint8_t kSetActivePage = 0x05;
constexpr uint8_t kScrollUp = 0x06;
constexpr uint8_t kWriteCharacter = 0x09;
constexpr uint8_t kTeletype = 0x0E;
constexpr uint8_t kVideoState = 0x0F;
constexpr uint8_t kAlternateSelect = 0x12;
constexpr uint8_t kEgaInformation = 0x10;  // BL of 12h
constexpr uint8_t kVideoBuffer = 0xFE;
constexpr uint8_t kUpdateVideoBuffer = 0xFF;
// 24 is 18h and 79 is 4Fh, row in the high byte.
constexpr uint16_t kWholeScreenCorner = 0x184F;  // row 24, column 79

// Keyboard functions (AH).
constexpr uint8_t kReadKey = 0x00;
constexpr uint8_t kKeyStatus = 0x01;

Registers function(uint8_t ah, uint8_t al = 0) {
  Registers r;
  r.setAh(ah);
  r.setAl(al);
  return r;
}

// Works on its own copy of r, so a caller that needs the answer must take the returned registers,
// as readCursor does.
Registers video(Machine& m, Registers r) {
  m.interrupt(kVideoInterrupt, r);
  return r;
}

}  // namespace

void setVideoMode(Machine& m, uint8_t mode) { video(m, function(kSetMode, mode)); }

void setCursorType(Machine& m, uint16_t type) {
  Registers r = function(kSetCursorType);
  r.cx = type;
  video(m, r);
}

void setCursorPosition(Machine& m, uint8_t page, uint8_t row, uint8_t column) {
  // Row 2, column 5 becomes 0205h, the form DX carries.
  setCursorPosition(m, page, uint16_t((row << 8) | column));
}

void setCursorPosition(Machine& m, uint8_t page, uint16_t position) {
  Registers r = function(kSetCursorPosition);
  r.setBh(page);
  r.dx = position;
  video(m, r);
}

CursorState readCursor(Machine& m, uint8_t page) {
  Registers r = function(kReadCursor);
  r.setBh(page);
  r = video(m, r);
  return CursorState{r.cx, r.dx};
}

void setActivePage(Machine& m, uint8_t page) { video(m, function(kSetActivePage, page)); }

void clearWindow(Machine& m, uint8_t attribute) {
  // AL 0 asks for the whole window to be blanked instead of scrolled by a number of lines; BH
  // gives the attribute of the blanks.
  Registers r = function(kScrollUp, 0);
  r.setBh(attribute);
  r.cx = 0;
  r.dx = kWholeScreenCorner;
  video(m, r);
}

void writeCharacter(Machine& m, uint8_t character, uint8_t attribute, uint8_t page) {
  Registers r = function(kWriteCharacter, character);
  r.setBh(page);
  r.setBl(attribute);
  // CX is a repeat count, so 1 writes a single cell.
  r.cx = 1;
  video(m, r);
}

void teletype(Machine& m, uint8_t character, uint8_t page) {
  Registers r = function(kTeletype, character);
  r.setBh(page);
  video(m, r);
}

VideoState videoState(Machine& m) {
  Registers r = video(m, function(kVideoState));
  return VideoState{r.al(), r.ah(), r.bh()};
}

bool egaPresent(Machine& m) {
  Registers r = function(kAlternateSelect);
  r.setBl(kEgaInformation);
  r = video(m, r);
  // A CGA leaves BL as it went in.
  return r.bl() != kEgaInformation;
}

FarPtr videoBuffer(Machine& m, FarPtr address) {
  Registers r = function(kVideoBuffer);
  // The address goes in as the default answer: when no handler changes ES:DI, the same address
  // comes back.
  r.es = address.segment;
  r.di = address.offset;
  r = video(m, r);
  return FarPtr{r.di, r.es};
}

void updateVideoBuffer(Machine& m, FarPtr buffer, uint16_t cells) {
  Registers r = function(kUpdateVideoBuffer);
  r.es = buffer.segment;
  r.di = buffer.offset;
  r.cx = cells;
  video(m, r);
}

bool keyWaiting(Machine& m) {
  Registers r = function(kKeyStatus);
  m.interrupt(kKeyboardInterrupt, r);
  // The zero flag set means that no key is waiting. This call only looks; readKey takes the key.
  return !r.zero();
}

KeyWord readKey(Machine& m) {
  Registers r = function(kReadKey);
  m.interrupt(kKeyboardInterrupt, r);
  return KeyWord{r.al(), r.ah()};
}

uint8_t printCharacter(Machine& m, uint16_t printer, uint8_t character) {
  Registers r = function(lpt::kPrintCharacter, character);
  r.dx = printer;
  m.interrupt(kPrinterInterrupt, r);
  // AH went in as the function number and comes back as the printer status, so it must be read
  // after the interrupt.
  return r.ah();
}

uint8_t initialisePrinter(Machine& m, uint16_t printer) {
  Registers r = function(lpt::kInitialise);
  r.dx = printer;
  m.interrupt(kPrinterInterrupt, r);
  return r.ah();
}

namespace {

// The notification calls share this path: the function number goes in AH, the character in AL, and
// AH returns the result. Calls without a character send 0.
uint8_t notifyCall(Machine& m, uint8_t ah, uint8_t character = 0) {
  Registers r = function(ah, character);
  m.interrupt(notify::kInterrupt, r);
  return r.ah();
}

}  // namespace

// The result byte is dropped here; noticeStatus and sendNotice are the calls that hand it on.
void putNoticeTitleCharacter(Machine& m, uint8_t character) { notifyCall(m, notify::kPutTitleCharacter, character); }

void putNoticeTextCharacter(Machine& m, uint8_t character) { notifyCall(m, notify::kPutTextCharacter, character); }

uint8_t sendNotice(Machine& m) { return notifyCall(m, notify::kSend); }

uint8_t noticeStatus(Machine& m) { return notifyCall(m, notify::kStatus); }

}  // namespace machine::bios
