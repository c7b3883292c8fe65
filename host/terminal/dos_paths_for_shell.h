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

// How the words reach the shell: typed at its prompt, where a control
// character would act as a key, or read by sh from a script (the batch
// file's), where single quotes keep every byte as it is.
enum class ShellRoute { Typed, Script };

// How a file named by a DOS path reaches a shell: its host path, quoted;
// nothing when no drive holds it, or, typed, when the host path holds a
// control character.
std::optional<std::string> shellWordForDosPath(machine::DosFileSystem& fs, std::string_view dosPath,
                                               ShellRoute route = ShellRoute::Typed);

// A command line that is only the DOS path of an existing file (a program
// started from the file list; blanks around it, a CR or ^Z at its end
// allowed), as sh is to run it: the quoted host path, a .BAT file run
// with sh.  Nothing for any other line.
std::optional<std::string> shellLineForDosPath(machine::DosFileSystem& fs, std::string_view line,
                                               ShellRoute route = ShellRoute::Typed);

// A line of a DOS batch file as sh is to run it from its script: as above
// for a DOS path (control characters and all), every other line as
// written, less its CR and ^Z.
std::string shellLineFor(machine::DosFileSystem& fs, std::string_view line);

}  // namespace host::terminal
