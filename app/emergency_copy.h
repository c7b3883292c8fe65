#pragma once
#include <optional>
#include <string>

namespace core {
struct Program;
}
namespace charset {
struct TextSetting;
}
namespace machine {
class Dos;
}

namespace app {

// When the session ends under the program (the shell exits, the terminal
// hangs up) unsaved text is written where the user will find it: beside
// its file as "<file>.save", or as "veldrix.save" in $HOME when it has no
// file or that directory takes no new file.  An existing file is never
// replaced: a number is added ("<file>-1.save").  Host calls only, since
// DOS may be busy then.  Returns the path written, or nothing when there
// was nothing unsaved (or nowhere could take it).
std::optional<std::string> writeEmergencyCopy(core::Program& program, machine::Dos& dos, const char* home);

// The text as a new text is saved: lines 1 to lineCount without their
// trailing blanks, in the host's form of new texts (UTF-8 and LF, or PC
// bytes and CR LF).
std::string emergencyText(core::Program& program, const charset::TextSetting& setting);

}  // namespace app
