#pragma once

namespace app {

// `veldrix --popup`: asks a running resident instance of the same user to
// pop up (pid 0: the most recently started).  0 once the request is
// placed; 1 with a message when no instance answers.
int requestPopUp(long pid);

}  // namespace app
