#include "host/shell/burst_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using shell::BurstReader;

// A pipe's read end, non-blocking as the host keeps its pty.
struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    read = fds[0];
    write = fds[1];
    fcntl(read, F_SETFL, fcntl(read, F_GETFL) | O_NONBLOCK);
  }
  ~Pipe() {
    close(read);
    if (write >= 0) close(write);
  }
  void closeWriter() {
    close(write);
    write = -1;
  }
};

// What the host reads itself: all that waits; false at the end of input.
bool readDirect(int fd, std::string& out) {
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      out.append(buf, size_t(n));
      continue;
    }
    return n < 0;
  }
}

bool waitReadable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 10000) == 1;
}

std::string numbered(int from, int to) {
  std::string s;
  for (int i = from; i < to; ++i) s += std::to_string(i) + '\n';
  return s;
}

// The host's side as the shell host runs it: what the thread read, then
// its own reads while the thread does not have the pipe, the pipe handed
// over after every read of its own and given back when it goes quiet.
// Whoever read them, the bytes arrive once each and in order.
TEST(BurstReader, BytesKeepTheirOrderAcrossHandovers) {
  Pipe p;
  BurstReader reader(p.read);
  const std::string sent = numbered(0, 60000);
  std::thread writer([&] {
    size_t at = 0;
    for (int burst = 0; at < sent.size(); ++burst) {
      size_t n = std::min(sent.size() - at, size_t(burst % 2 ? 64 : 20000));
      for (size_t w = 0; w < n;) {
        ssize_t k = ::write(p.write, sent.data() + at + w, n - w);
        if (k > 0) w += size_t(k);
      }
      at += n;
      // Now and then a pause the reader takes for quiet.
      if (burst % 7 == 6) usleep(BurstReader::kQuietMs * 2000);
    }
    p.closeWriter();
  });
  std::string got;
  bool open = true;
  int directReads = 0, handovers = 0;
  while (open) {
    if (reader.reading()) {
      waitReadable(reader.wakeFd());
    } else {
      waitReadable(p.read);
    }
    got += reader.take();
    if (!reader.reading()) {
      size_t before = got.size();
      open = readDirect(p.read, got);
      ++directReads;
      if (open && got.size() > before) {
        reader.takeOver();
        ++handovers;
      }
    }
  }
  writer.join();
  EXPECT_EQ(got.size(), sent.size());
  EXPECT_TRUE(got == sent) << "bytes lost, doubled or out of order";
  EXPECT_GT(handovers, 1) << "the thread was given the pipe and gave it back";
}

// At the shell's end the host takes the pipe back at once and finds the
// last bytes and the end.
TEST(BurstReader, HandedBackTheLastBytesAndTheEndAreTheHosts) {
  Pipe p;
  BurstReader reader(p.read);
  reader.takeOver();
  const std::string last = numbered(0, 2000);
  ASSERT_EQ(::write(p.write, last.data(), last.size()), ssize_t(last.size()));
  p.closeWriter();
  reader.handBack();
  EXPECT_FALSE(reader.reading());
  std::string got = reader.take();
  EXPECT_FALSE(readDirect(p.read, got)) << "the end is left for the host to see";
  EXPECT_EQ(got, last);
}

// The pour lasts until the pipe pauses, which the thread tells the host
// at once (the frame paced for a pour is then drawn); left quiet, the pipe
// goes back to the host, and the thread says so.
TEST(BurstReader, APausedPipeEndsThePourAndAQuietOneGoesBackToTheHost) {
  Pipe p;
  BurstReader reader(p.read);
  reader.takeOver();
  EXPECT_TRUE(reader.pouring());
  const std::string burst = numbered(0, 100);
  ASSERT_EQ(::write(p.write, burst.data(), burst.size()), ssize_t(burst.size()));
  std::string got;
  while (got.size() < burst.size()) {
    ASSERT_TRUE(waitReadable(reader.wakeFd()));
    got += reader.take();
  }
  EXPECT_EQ(got, burst);
  while (reader.pouring()) ASSERT_TRUE(waitReadable(reader.wakeFd())) << "the pause is told";
  while (reader.reading()) {
    ASSERT_TRUE(waitReadable(reader.wakeFd())) << "the give-back is told";
    EXPECT_EQ(reader.take(), "");
  }
  // Given back, the thread leaves the pipe alone: what comes next is the
  // host's to read (while the thread read, the same write was seen above).
  const std::string after = "after\n";
  ASSERT_EQ(::write(p.write, after.data(), after.size()), ssize_t(after.size()));
  pollfd wake{reader.wakeFd(), POLLIN, 0};
  EXPECT_EQ(poll(&wake, 1, 50), 0) << "the thread read what is no longer its";
  std::string direct;
  EXPECT_TRUE(readDirect(p.read, direct));
  EXPECT_EQ(direct, after);
  EXPECT_EQ(reader.take(), "");
}

}  // namespace
