#pragma once

namespace core { struct Program; }

namespace files {

// Alt-X and Alt-Q, told apart by the key just handled: Alt-Q leaves
// (asking first when the text of a program that is not resident changed),
// Alt-X saves the text or the block and offers to leave, unless the alarm
// list being edited takes it (Program::finishAlarmEdit).
void quitDialogue(core::Program& p);
// The Alt-X dialogue, also where a failure of most file steps resumes.
void saveAndQuitDialogue(core::Program& p);
// The quit dialogue after a failure, repeated while it fails itself.
void quitAfterFailure(core::Program& p);

}  // namespace files
