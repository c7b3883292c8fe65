#pragma once

namespace core { struct Program; }

namespace commands {

// Points the program's upward calls at the tools that answer them: the
// line commit's alarm check and the quit dialogue's end of the alarm edit.
void connectProgramHooks(core::Program& p);

}  // namespace commands
