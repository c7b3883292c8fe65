#pragma once
#include <string>

namespace core { struct Program; }

namespace popup {

// The title every notice carries.
constexpr char kNoticeTitle[] = "Veldrix";
// The status-row notice for a notification that did not get out.
constexpr char kNotifyFailedNotice[] = "The VELDRIX_NOTIFY program failed or was not found.";

// The text a ringing note carries out of the window: the armed alarm's
// time (hh:mm) and its note.
std::string noteNoticeText(core::Program& p);

// Hands the ringing note to the notification device, which passes it on
// as the machine's setting says (a notify program, the terminal, or
// nowhere); false when the device said at once that it could not.
bool notifyNote(core::Program& p);

// After the ringing: a note that could not be passed on, or whose notify
// program has failed by now, is reported on the status row until the next
// key, which then does its usual work.
void reportNotifyFailure(core::Program& p, bool passedOn);

}  // namespace popup
