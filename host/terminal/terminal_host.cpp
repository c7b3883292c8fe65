#include "host/terminal/terminal_host.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace host::terminal {

namespace {
termios savedTermios;
}

// A first, plain host: raw mode, ASCII keys, whole-screen frames.
TerminalHost::TerminalHost(machine::Pc& pc) : pc_(pc) {
  tcgetattr(0, &savedTermios);
  termios raw = savedTermios;
  cfmakeraw(&raw);
  tcsetattr(0, TCSANOW, &raw);
  pc_.machine.setEventSource(this);
}

TerminalHost::~TerminalHost() {
  pc_.machine.setEventSource(nullptr);
  const char reset[] = "\x1b[0m\x1b[2J\x1b[H\x1b[?25h";
  (void)!write(1, reset, sizeof reset - 1);
  tcsetattr(0, TCSANOW, &savedTermios);
}

void TerminalHost::render() {
  std::string out = "\x1b[H";
  const uint8_t* cells = pc_.video.visibleCells();
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      uint8_t ch = cells[(r * 80 + c) * 2];
      out += (ch >= 32 && ch < 127) ? char(ch) : ' ';
    }
    if (r < 24) out += "\r\n";
  }
  machine::CursorState cur = pc_.video.cursor();
  out += "\x1b[" + std::to_string(cur.row + 1) + ";" + std::to_string(cur.column + 1) + "H";
  (void)!write(1, out.data(), out.size());
}

void TerminalHost::waitForEvents(machine::Machine& m, int64_t untilMs, machine::WaitKind) {
  render();
  int64_t wait = untilMs - m.clock().nowMs();
  if (wait < 0) wait = 0;
  pollfd fd{0, POLLIN, 0};
  if (poll(&fd, 1, int(wait)) > 0) {
    unsigned char buf[64];
    ssize_t n = read(0, buf, sizeof buf);
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == 0x1b && i + 1 < n) {
        machine::KeyStroke k = {0, 0, 0};
        (void)k;
      }
    }
  }
  m.catchUpTimer();
}

}  // namespace host::terminal
