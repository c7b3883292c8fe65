#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace core { struct Program; }

namespace files {

// After Alt-N reset the buffer: the file manager, then the chosen file.
void fileLoadDialogue(core::Program& p);

// Loads the file at the DOS path `path`: replaces the text, or with
// appendMode on appends it after lineCount.  Leaves section mode.  A file
// that cannot be opened or read goes to the error report (step 5100): the
// lines read so far stay, and a file that did not open leaves the buffer
// empty with fileName set to the path.
void loadTextFile(core::Program& p, std::string_view path);

// Replaces the text with lines that come from no file (a calendar read
// from another program's format): the text is named no file, so a save
// asks for a name.  Lines past the buffer's 500 are left out, with a message.
void loadUnnamedText(core::Program& p, const std::vector<std::string>& lines);

// Reads lines from the open loading file into the buffer, with the
// long-line and buffer-full steps.
void readLines(core::Program& p);

// Alt-G: the next section of a file larger than the buffer.
void nextSectionCommand(core::Program& p);

}  // namespace files
