#pragma once

#include "tools/filemanager/file_manager.h"

namespace core { struct Program; }

namespace filemanager {

// One pass per key over the list in the buffer until Enter (not on a
// directory), Escape, Alt-E or Alt-5.
ListEnd runListLoop(core::Program& p);

// Alt-S in the list: by name, extension or size.
void sortQuestion(core::Program& p);

// Moves the cursor from where it is to the first entry whose sortColumn
// text is not less than typedName (or to the last entry) and keeps it in
// the window.
void searchTypedName(core::Program& p);

}  // namespace filemanager
