#pragma once
#include <cstdint>

namespace machine { class Machine; }

// The expanded-memory manager's services as a program calls them: INT 67h
// through the machine's current vector table, each repeated while the
// manager answers busy (82h).  Every call returns the manager's status
// (AH): 0 when done.
namespace machine::emscall {

constexpr uint8_t kBusy = 0x82;

uint8_t status(Machine& m);                                 // 40h
uint8_t pageFrame(Machine& m, uint16_t& segment);           // 41h
uint8_t unallocatedPages(Machine& m, uint16_t& pages);      // 42h, the free ones
uint8_t allocatePages(Machine& m, uint16_t pages, uint16_t& handle);  // 43h
uint8_t mapPage(Machine& m, uint8_t physical, uint16_t logical, uint16_t handle);  // 44h
uint8_t version(Machine& m, uint8_t& bcd);                  // 46h, 32h for 3.2
uint8_t saveMapping(Machine& m, uint16_t handle);           // 47h
uint8_t restoreMapping(Machine& m, uint16_t handle);        // 48h

}  // namespace machine::emscall
