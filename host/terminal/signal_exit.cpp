#include "host/terminal/signal_exit.h"

#include <signal.h>
#include <unistd.h>

namespace host::terminal {

void endBySignal(int sig) {
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

}  // namespace host::terminal
