#pragma once

namespace core { struct Program; }

namespace popup {

// Arms the entry in queue slot 1 with the kernel and rotates the queue
// (slot 1 to slot 10, the others up by one); with slot 1 empty, disarms.
void armNextAlarm(core::Program& p);

}  // namespace popup
