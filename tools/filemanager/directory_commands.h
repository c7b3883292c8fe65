#pragma once
#include <string_view>

namespace core { struct Program; }

namespace filemanager {

// The commands on the list's entries.  Each works on entryName() of the
// cursor line inside currentDirectory, changes the disk at once and updates
// the list in place; a failure goes to the error report, after which the
// command starts again from its question.

// Alt-C (byAltC), or a drive letter typed alone followed by ":".
void changeDirectory(core::Program& p, bool byAltC);
void moveEntry(core::Program& p);    // Alt-M
void renameEntry(core::Program& p);  // Alt-R
void deleteEntry(core::Program& p);  // Alt-D

// Whether the entry is a program: its name ends in .COM, .EXE or .BAT.
bool isProgramName(std::string_view name);
// Alt-5 on a program: its path and a carriage return typed for the
// interrupted program (a path too long for the key buffer goes through
// "vx-temp.bat"), then the program goes to sleep.
void startProgram(core::Program& p);

}  // namespace filemanager
