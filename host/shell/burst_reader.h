#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace shell {

// Reads a pseudo-terminal's output on a thread of its own while the shell
// pours it out, so that the kernel's side of the reads (a few hundred
// bytes each while the line discipline keeps up) runs beside the
// emulator instead of between its turns.  The host reads the pty itself
// otherwise (a key's echo takes no detour); it hands the reading over when
// a burst starts, and the thread gives it back once the pty has been
// quiet a while, or at its end (the host's own read then sees the end).
// Bytes keep their order: only one side reads at a time, and the host
// takes what the thread read before it reads again itself.
class BurstReader {
 public:
  explicit BurstReader(int ptyFd);
  ~BurstReader();
  BurstReader(const BurstReader&) = delete;
  BurstReader& operator=(const BurstReader&) = delete;

  // The thread reads from here on.
  void takeOver();
  // The thread has the pty (the host polls wakeFd() instead).
  bool reading() const { return reading_.load(std::memory_order_acquire); }
  // Readable when bytes wait or the thread has given the pty back.
  int wakeFd() const { return wakeFd_; }
  // What the thread has read, oldest first; empty when nothing waits.
  std::string take();
  // The thread reads and the pty has not paused (kPauseMs) since the
  // last bytes: the output still pours.
  bool pouring() const { return reading() && !paused_.load(std::memory_order_acquire); }
  // Returns once the thread has given the pty back (what it read waits
  // in take()): for the shell's last words.
  void handBack();

  // A wake is sent at this much unread (or when the pty pauses); the
  // thread stops reading at kLongestUnread until the host takes it.
  static constexpr size_t kWakeBytes = 16384;
  static constexpr size_t kLongestUnread = size_t(1) << 20;
  // Quiet this long, the pty goes back to the host.
  static constexpr int kQuietMs = 20;

 private:
  void run();
  // With mutex_ held.
  void wake();
  void giveBack();

  int fd_;
  int wakeFd_ = -1, attentionFd_ = -1;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string unread_;
  bool woken_ = false;
  bool stop_ = false;
  bool handBackWanted_ = false;
  std::atomic<bool> reading_{false};
  std::atomic<bool> paused_{false};
  std::thread thread_;
};

}  // namespace shell
