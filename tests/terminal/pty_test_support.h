#pragma once
#include <sys/types.h>

#include <functional>
#include <string>

namespace terminal_tests {

// A pseudo-terminal pair standing in for the user's terminal.
struct Pty {
  Pty();
  ~Pty();
  // Whatever the program wrote, read from the master side until needle
  // shows up (or timeoutMs); everything read so far is kept in output.
  bool readUntil(const std::string& needle, int timeoutMs);
  void send(const std::string& bytes);
  // Terminal modes of the slave side, as the shell will find them.
  bool echoAndLineEditingOn() const;

  int master = -1, slave = -1;
  std::string output;
};

struct ChildResult {
  bool exited = false;
  int exitCode = -1;
  int signal = 0;
};

// Runs body in a child process (its return value the exit code), driving
// the terminal side with parent meanwhile; waits for the child, draining
// the terminal so it never blocks on output.
ChildResult runChild(Pty& pty, const std::function<int()>& body, const std::function<void()>& parent = {});

}  // namespace terminal_tests
