#pragma once
#include <string>
#include <string_view>

namespace host::terminal {

// Text as it may go inside an OSC sequence (a title, a notice): no C0
// control, no DEL, no C1 control as UTF-8 (C2 80 to C2 9F, which some
// terminals take for ST), so that nothing in it ends the sequence or
// starts another.
std::string oscText(std::string_view s);

}  // namespace host::terminal
