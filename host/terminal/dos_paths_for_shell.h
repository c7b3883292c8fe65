#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace machine {
class DosFileSystem;
}

namespace host::terminal {

// A host path as one word for sh: in single quotes, each quote inside
// written as '\''.  Nothing in it is expanded by the shell.
std::string quoteForShell(std::string_view text);

// How a file named by a DOS path reaches a shell: its host path, quoted;
// nothing when no drive holds it, or when the host path holds a control
// character (it would not survive being typed).
std::optional<std::string> shellWordForDosPath(machine::DosFileSystem& fs, std::string_view dosPath);

// A command line that is only the DOS path of an existing file (a program
// started from the file list; blanks around it, a CR or ^Z at its end
// allowed), as sh is to run it: the quoted host path, a .BAT file run
// with sh.  Nothing for any other line.
std::optional<std::string> shellLineForDosPath(machine::DosFileSystem& fs, std::string_view line);

// A line of a DOS batch file as sh is to run it: as above for a DOS path,
// every other line as written, less its CR and ^Z.
std::string shellLineFor(machine::DosFileSystem& fs, std::string_view line);

}  // namespace host::terminal
