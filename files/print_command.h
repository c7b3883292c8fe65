#pragma once

namespace core { struct Program; }

namespace files {

void printCommand(core::Program& p);  // Alt-P

}  // namespace files
