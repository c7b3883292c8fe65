/*
 * Tells device names from file names by the last part of a path alone, and sends bytes and status
 * queries to the first printer through INT 17h. Both printer calls read the same status bits in
 * AH.
 */
#include "pc/dos/dos_devices.h"

#include <cctype>
#include <string>

#include "pc/abi/dos_errors.h"
#include "pc/hardware/machine.h"

namespace machine {

std::optional<DeviceKind> deviceNamed(std::string_view path, bool emsPresent) {
  size_t cut = path.find_last_of("\\/:");
  std::string_view last = cut == std::string_view::npos ? path : path.substr(cut + 1);
  // Without a dot find gives npos, and substr then keeps the whole name.
  last = last.substr(0, last.find('.'));
  std::string name;
  // The cast keeps bytes from 80h up from reaching toupper as negative numbers.
  for (char c : last) name.push_back(char(std::toupper(uint8_t(c))));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name == "CON") return DeviceKind::Console;
  if (name == "NUL") return DeviceKind::Nul;
  if (name == "AUX" || name == "COM1" || name == "COM2" || name == "COM3" || name == "COM4")
    return DeviceKind::Aux;
  if (name == "PRN" || name == "LPT1" || name == "LPT2" || name == "LPT3") return DeviceKind::Printer;
  if (name == "EMMXXXX0" && emsPresent) return DeviceKind::Ems;
  return std::nullopt;
}

namespace {
constexpr uint8_t kPrint = 0x00, kStatus = 0x02;
constexpr uint8_t kTimeOut = 0x01, kIoError = 0x08, kOutOfPaper = 0x20, kNotBusy = 0x80;
constexpr uint8_t kOutOfPaperCode = 0x09;
}  // namespace

bool printerPrint(Machine& m, uint8_t ch, uint8_t& code) {
  Registers r;
  r.setAh(kPrint);
  r.setAl(ch);
  r.dx = 0;
  m.interrupt(0x17, r);
  // Paper out is tested first because it has a code of its own; a printer that sets the I/O error
  // bit with it would otherwise count as not ready.
  if (r.ah() & kOutOfPaper) {
    code = kOutOfPaperCode;
    return false;
  }
  // A port with no printer service behind it answers nothing: not ready.
  if (r.ah() & (kTimeOut | kIoError) || !(r.ah() & kNotBusy)) {
    code = criterr::kNotReady;
    return false;
  }
  return true;
}

bool printerReady(Machine& m) {
  Registers r;
  r.setAh(kStatus);
  r.dx = 0;
  m.interrupt(0x17, r);
  return (r.ah() & kNotBusy) && !(r.ah() & (kTimeOut | kIoError | kOutOfPaper));
}

}  // namespace machine
