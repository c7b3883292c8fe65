#pragma once
#include <cstdint>

namespace core { struct Program; }

namespace blocks {

// Alt-1 to Alt-4: line drawing on with that set (offering to box the
// marked block), or off when the set is already on.
void lineDrawKey(core::Program& p, uint8_t scanCode);

}  // namespace blocks
