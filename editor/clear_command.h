#pragma once

namespace core { struct Program; }

namespace editor {

// Alt-C: clears the text (asking first when it was changed).  The calendar
// and the alarm list run it too before they fill the buffer.
void clearCommand(core::Program& p);

}  // namespace editor
