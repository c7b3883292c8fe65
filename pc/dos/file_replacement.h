#pragma once
#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace machine {

struct OpenFile;

// How a file that DOS creates reaches its name.  The new bytes are written
// aside and put in place only at a completed close, so a failure (a full
// disk, a lost process) leaves the old file as it was, or no file at all.
//
// Over an existing file the edit reaches the file that was named: a
// symbolic link keeps pointing at its target, which is replaced; the mode,
// owner and group stay.  Where a rename would break something (more than
// one hard link, an owner the process cannot give), the old bytes are
// copied to a backup beside the file, the file is written in place, and
// the backup goes once the new contents are complete (or is copied back
// when they are not).

// Starts a replacement of the existing host file at path.
uint16_t startReplacing(const std::string& path, OpenFile& f);
// Starts the replacement of a private file (PrivateFiles): a new file of
// the user's alone that takes the name itself at the close, whatever then
// stands there; never through a link, never in place.
uint16_t startReplacingPrivately(const std::string& path, OpenFile& f);
// Starts a new file at path in the host directory parent.
uint16_t startCreating(const std::string& path, const std::string& parent, bool readOnly, OpenFile& f);
// The file is closed: completed puts the new bytes in place, otherwise the
// old state comes back.  Returns 0 or a DOS error.
uint16_t finishReplacing(OpenFile& f, bool completed);

}  // namespace machine
