#pragma once
#include <string>

namespace core { struct Program; }

namespace alarms {

// Records keys on the status row until a tilde or until they fill 15
// characters (so at most 15 keys; the last may be an extended key, which
// makes 16 characters).  Keystroke text: an extended key is character 0
// and its scan code.
std::string captureKeystrokes(core::Program& p);

}  // namespace alarms
