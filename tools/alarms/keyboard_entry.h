#pragma once

namespace core { struct Program; }

namespace alarms {

enum class EntryEnd { Done, StartAgain };

// Adds one alarm from the keyboard: time, date, note (and keys for a note
// of "stuff:"), armed at once in slot 10; the entry armed before is
// dropped, the waiting slots stay.  A time too short or out of range
// starts the whole command again; a date out of range is asked again;
// Escape at the note goes back to the date.  Escape at the time or the
// date leaves everything as it was.
EntryEnd keyboardEntry(core::Program& p);

}  // namespace alarms
