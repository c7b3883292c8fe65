#pragma once
#include <optional>
#include <string_view>

namespace app {

// "--popup" or "--popup=PID" as the first argument: the process id asked
// for (0 for the most recently started instance); nothing for any other
// argument; -1 for a malformed process id.
std::optional<long> popupArgument(std::string_view argument);

// `veldrix --popup`: asks a running resident instance of the same user to
// pop up.  0 once the request is placed; 1 with a message when no
// instance answers.
int requestPopUp(long pid);

}  // namespace app
