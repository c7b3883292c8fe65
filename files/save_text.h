#pragma once

namespace core { struct Program; }

namespace files {

// The save step (with appendMode on it stops right after writing).
void saveText(core::Program& p);

}  // namespace files
