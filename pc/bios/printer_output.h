#pragma once
#include <cstdint>
#include <climits>
#include <string>
#include <sys/types.h>
#include <vector>

#include "pc/bios/printer_setting.h"

namespace machine {

// Where the bytes sent to LPT1 end up on the host: a file, a command's
// standard input, memory (tests), or nowhere (no printer).
class PrinterOutput {
 public:
  enum class Result : uint8_t { Accepted, NotReady, Busy };

  explicit PrinterOutput(PrinterSetting s);
  ~PrinterOutput();
  PrinterOutput(const PrinterOutput&) = delete;
  PrinterOutput& operator=(const PrinterOutput&) = delete;

  // One byte.  nowMs is the machine's clock: after a failure the file or
  // command is not tried again for a second, so a program that retries at
  // once does not start a process per attempt.
  Result put(uint8_t c, int64_t nowMs);
  // The job is over: the file is closed, the command gets the end of its
  // input and prints.
  void endJob();
  bool ready(int64_t nowMs) const;

  // Capture: what was printed, and a printer that can be switched off line
  // or made to fail after a number of bytes.
  const std::string& captured() const { return captured_; }
  void setOnline(bool on) { online_ = on; }
  void acceptOnly(size_t bytes) { acceptLeft_ = int64_t(bytes); }
  int jobsEnded() const { return jobsEnded_; }

 private:
  bool open(int64_t nowMs);
  // The byte as the host takes it, added to outgoing_.
  void convert(uint8_t c);
  Result sendOutgoing(int64_t nowMs);
  bool spawnCommand();
  void failed(int64_t nowMs);
  void closeOutput();
  void reapChildren();

  PrinterSetting setting_;
  int fd_ = -1;
  pid_t child_ = -1;
  std::vector<pid_t> finishing_;
  int64_t retryAfterMs_ = INT64_MIN;
  std::string captured_;
  bool online_ = true;
  int64_t acceptLeft_ = -1;  // -1: no limit
  int jobsEnded_ = 0;
  bool jobOpen_ = false;  // capture: bytes since the last end of job
  std::string outgoing_;
  bool heldCr_ = false;
};

}  // namespace machine
