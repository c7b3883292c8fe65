#include "host/shell/burst_reader.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace shell {

namespace {

// Bytes read but not yet announced: a pause this long announces them.
constexpr int kPauseMs = 1;

void signalFd(int fd) {
  uint64_t one = 1;
  while (::write(fd, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

}  // namespace

BurstReader::BurstReader(int ptyFd) : fd_(ptyFd) {
  wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  attentionFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wakeFd_ < 0 || attentionFd_ < 0) {
    int e = errno;
    if (wakeFd_ >= 0) ::close(wakeFd_);
    if (attentionFd_ >= 0) ::close(attentionFd_);
    throw std::system_error(e, std::generic_category(), "eventfd");
  }
  // The host's signals arrive in its own waits, never on this thread.
  sigset_t all, saved;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &saved);
  thread_ = std::thread([this] { run(); });
  pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}

BurstReader::~BurstReader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  signalFd(attentionFd_);
  changed_.notify_all();
  thread_.join();
  close(wakeFd_);
  close(attentionFd_);
}

void BurstReader::takeOver() {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_.store(false, std::memory_order_release);
  reading_.store(true, std::memory_order_release);
  changed_.notify_all();
}

std::string BurstReader::take() {
  std::string out;
  std::lock_guard<std::mutex> lock(mutex_);
  if (woken_) {
    uint64_t count;
    while (::read(wakeFd_, &count, sizeof count) < 0 && errno == EINTR) {
    }
    woken_ = false;
  }
  out.swap(unread_);
  // Only a thread stopped at kLongestUnread waits for room; waking it at
  // every take would wake it at every key's echo.
  if (reading() && out.size() >= kLongestUnread) changed_.notify_all();
  return out;
}

void BurstReader::wake() {
  if (woken_) return;
  woken_ = true;
  signalFd(wakeFd_);
}

void BurstReader::giveBack() {
  reading_.store(false, std::memory_order_release);
  wake();
  changed_.notify_all();
}

void BurstReader::handBack() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!reading()) return;
  handBackWanted_ = true;
  signalFd(attentionFd_);
  changed_.notify_all();
  changed_.wait(lock, [&] { return !reading(); });
}

void BurstReader::run() {
  char buf[65536];
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stop_ || handBackWanted_ || (reading() && unread_.size() < kLongestUnread); });
    if (stop_) return;
    if (handBackWanted_) {
      handBackWanted_ = false;
      uint64_t count;
      while (::read(attentionFd_, &count, sizeof count) < 0 && errno == EINTR) {
      }
      if (reading()) giveBack();
      continue;
    }
    // Until the pty pauses, a short wait: the pause ends the pour.
    const bool pausing = !paused_.load(std::memory_order_relaxed) || (!unread_.empty() && !woken_);
    lock.unlock();
    // While it pours there is mostly something to read: the wait only
    // when there is not.
    ssize_t n = ::read(fd_, buf, sizeof buf);
    int readError = n < 0 ? errno : 0;
    int ready = 1, pollError = 0;
    if (n < 0 && readError == EAGAIN) {
      pollfd fds[2] = {{fd_, POLLIN, 0}, {attentionFd_, POLLIN, 0}};
      ready = poll(fds, 2, pausing ? kPauseMs : kQuietMs);
      pollError = errno;
      n = 0;
      if (ready > 0 && (fds[0].revents & POLLIN)) {
        n = ::read(fd_, buf, sizeof buf);
        readError = n < 0 ? errno : 0;
      }
    }
    lock.lock();
    if (stop_) return;
    if (n > 0) {
      unread_.append(buf, size_t(n));
      paused_.store(false, std::memory_order_release);
    }
    if (handBackWanted_) continue;
    if (ready < 0) {
      if (pollError != EINTR) giveBack();
      continue;
    }
    if (ready == 0) {
      if (pausing) {
        paused_.store(true, std::memory_order_release);
        wake();
      } else {
        giveBack();  // quiet: the host reads it again, at once
      }
      continue;
    }
    if (n > 0) {
      if (unread_.size() >= kWakeBytes) wake();
      continue;
    }
    if (n < 0 && (readError == EAGAIN || readError == EINTR)) continue;
    // The end (or a hang-up): the host's own read finds it.
    giveBack();
  }
}

}  // namespace shell
