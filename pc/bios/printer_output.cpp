#include "pc/bios/printer_output.h"

#include "charset/text_form.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace machine {

namespace {

constexpr int64_t kRetryPauseMs = 1000;
constexpr int kFlushWaitMs = 1000;

// A write to a command that has gone away must fail, not kill the program
// with SIGPIPE: the signal is held back for the write and dropped after.
ssize_t writeWithoutSigpipe(int fd, std::string_view bytes) {
  sigset_t pipe, old;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigprocmask(SIG_BLOCK, &pipe, &old);
  ssize_t n = ::write(fd, bytes.data(), bytes.size());
  int saved = errno;
  if (n < 0 && saved == EPIPE) {
    timespec zero{0, 0};
    sigtimedwait(&pipe, nullptr, &zero);
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
  errno = saved;
  return n;
}

}  // namespace

PrinterOutput::PrinterOutput(PrinterSetting s) : setting_(std::move(s)) {}

PrinterOutput::~PrinterOutput() {
  endJob();
  reapChildren();
}

bool PrinterOutput::ready(int64_t nowMs) const {
  switch (setting_.kind) {
    case PrinterSetting::Kind::None: return false;
    case PrinterSetting::Kind::Capture: return online_ && acceptLeft_ != 0;
    default: return fd_ >= 0 || nowMs >= retryAfterMs_;
  }
}

PrinterOutput::Result PrinterOutput::put(uint8_t c, int64_t nowMs) {
  switch (setting_.kind) {
    case PrinterSetting::Kind::None: return Result::NotReady;
    case PrinterSetting::Kind::Capture:
      if (!online_ || acceptLeft_ == 0) return Result::NotReady;
      if (acceptLeft_ > 0) --acceptLeft_;
      captured_.push_back(char(c));
      jobOpen_ = true;
      return Result::Accepted;
    default: break;
  }
  if (fd_ < 0 && !open(nowMs)) return Result::NotReady;
  // What the last byte became and the host has not taken yet goes first.
  if (!outgoing_.empty()) {
    if (Result r = sendOutgoing(nowMs); r != Result::Accepted) return r;
  }
  convert(c);
  const Result r = sendOutgoing(nowMs);
  // Part of it taken: the byte is printed, the rest follows.
  return r == Result::Busy ? Result::Accepted : r;
}

void PrinterOutput::convert(uint8_t c) {
  constexpr uint8_t kCr = 13, kLf = 10;
  if (!setting_.utf8Text) {
    outgoing_.push_back(char(c));
    return;
  }
  // CR LF becomes LF: a CR waits to see what follows it.
  if (heldCr_) {
    heldCr_ = false;
    if (c == kLf) {
      outgoing_.push_back(char(kLf));
      return;
    }
    outgoing_.push_back(char(kCr));
  }
  if (c == kCr) {
    heldCr_ = true;
    return;
  }
  const char one = char(c);
  charset::appendEncoded(outgoing_, std::string_view(&one, 1), charset::Encoding::Utf8);
}

PrinterOutput::Result PrinterOutput::sendOutgoing(int64_t nowMs) {
  while (!outgoing_.empty()) {
    ssize_t n = writeWithoutSigpipe(fd_, outgoing_);
    if (n > 0) {
      outgoing_.erase(0, size_t(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return Result::Busy;
    // The command ended or the disk refused the byte: this job is lost.
    outgoing_.clear();
    heldCr_ = false;
    failed(nowMs);
    return Result::NotReady;
  }
  return Result::Accepted;
}

bool PrinterOutput::open(int64_t nowMs) {
  if (nowMs < retryAfterMs_) return false;
  bool ok = false;
  if (setting_.kind == PrinterSetting::Kind::File) {
    fd_ = ::open(setting_.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    ok = fd_ >= 0;
  } else {
    ok = spawnCommand();
  }
  if (!ok) failed(nowMs);
  return ok;
}

bool PrinterOutput::spawnCommand() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
  // The command's messages ("request id is ...") must not land on the
  // terminal the editor draws on.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& a : setting_.command) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The host may ignore SIGPIPE and block the signals it serves: the
  // command starts with the defaults.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, reset;
  sigemptyset(&none);
  sigemptyset(&reset);
  for (int s : {SIGPIPE, SIGXFSZ}) sigaddset(&reset, s);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &reset);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (rc != 0) {
    ::close(ends[1]);
    return false;
  }
  // A command that stops reading makes the printer busy, not the editor hang.
  ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  fd_ = ends[1];
  child_ = pid;
  return true;
}

// A lost job is not counted as finished.
void PrinterOutput::failed(int64_t nowMs) {
  closeOutput();
  retryAfterMs_ = nowMs + kRetryPauseMs;
}

void PrinterOutput::endJob() {
  if (heldCr_ && fd_ >= 0) outgoing_.push_back('\r');
  heldCr_ = false;
  // The end of the job waits for what is still on its way.
  while (fd_ >= 0 && !outgoing_.empty()) {
    pollfd out{fd_, POLLOUT, 0};
    if (sendOutgoing(0) != Result::Busy || ::poll(&out, 1, kFlushWaitMs) <= 0) break;
  }
  outgoing_.clear();
  if (jobOpen_ || fd_ >= 0) ++jobsEnded_;
  jobOpen_ = false;
  closeOutput();
}

void PrinterOutput::closeOutput() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  if (child_ > 0) finishing_.push_back(child_);
  child_ = -1;
  reapChildren();
}

// Finished commands are collected without waiting for those still printing.
void PrinterOutput::reapChildren() {
  std::vector<pid_t> still;
  for (pid_t pid : finishing_) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == 0) still.push_back(pid);
  }
  finishing_.swap(still);
}

}  // namespace machine
