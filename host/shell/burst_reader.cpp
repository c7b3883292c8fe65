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
  stopFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wakeFd_ < 0 || stopFd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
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
  signalFd(stopFd_);
  changed_.notify_one();
  thread_.join();
  close(wakeFd_);
  close(stopFd_);
}

void BurstReader::takeOver() {
  std::lock_guard<std::mutex> lock(mutex_);
  reading_.store(true, std::memory_order_release);
  changed_.notify_one();
}

std::string BurstReader::take() {
  std::string out;
  std::lock_guard<std::mutex> lock(mutex_);
  uint64_t count;
  while (::read(wakeFd_, &count, sizeof count) < 0 && errno == EINTR) {
  }
  woken_ = false;
  out.swap(unread_);
  changed_.notify_one();
  return out;
}

void BurstReader::wake() {
  if (woken_) return;
  woken_ = true;
  signalFd(wakeFd_);
}

void BurstReader::giveBack() {
  reading_.store(false, std::memory_order_release);
  woken_ = false;  // the host must hear of it even with bytes announced
  wake();
}

void BurstReader::run() {
  char buf[65536];
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stop_ || (reading() && unread_.size() < kLongestUnread); });
    if (stop_) return;
    const bool unannounced = !unread_.empty() && !woken_;
    lock.unlock();
    pollfd fds[2] = {{fd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    int ready = poll(fds, 2, unannounced ? kPauseMs : kQuietMs);
    int pollError = errno;
    ssize_t n = 0;
    int readError = 0;
    if (ready > 0 && (fds[0].revents & POLLIN)) {
      n = ::read(fd_, buf, sizeof buf);
      readError = errno;
    }
    lock.lock();
    if (stop_) return;
    if (ready < 0) {
      if (pollError != EINTR) giveBack();
      continue;
    }
    if (ready == 0) {
      if (unannounced) wake();
      else giveBack();  // quiet: the host reads it again, at once
      continue;
    }
    if (n > 0) {
      unread_.append(buf, size_t(n));
      if (unread_.size() >= kWakeBytes) wake();
      continue;
    }
    if (n < 0 && (readError == EAGAIN || readError == EINTR)) continue;
    // The end (or a hang-up): the host's own read finds it.
    giveBack();
  }
}

}  // namespace shell
