#pragma once
#include <optional>
#include <string_view>

#include "pc/dos/dos_handles.h"

namespace machine {

// The character device a DOS path names, whatever its directory and
// extension ("CON", "C:\DEV\NUL.TXT"), or nothing for a file.  "EMMXXXX0"
// is a device only while an expanded memory manager is present.
std::optional<DeviceKind> deviceNamed(std::string_view dosPath, bool emsPresent);

class Machine;

// PRN through the BIOS printer service (INT 17h, LPT1), as DOS's printer
// driver does it.  False when the byte was not taken; code is then the
// device error for INT 24h (9 out of paper, 2 not ready).
bool printerPrint(Machine& m, uint8_t ch, uint8_t& code);
bool printerReady(Machine& m);

}  // namespace machine
