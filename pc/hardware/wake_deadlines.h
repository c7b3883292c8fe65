#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

// When the code on the machine next needs time to pass, so that a host can
// sleep until then instead of ticking.  Between two deadlines nothing may
// happen that the code could see: a host that wakes for input replays the
// ticks it slept through (Machine::catchUpTimer) before delivering it.
//
// Anyone on the machine (the resident kernel, a tool that blinks or waits)
// adds a source once; a source answers, for the clock's present time, the
// clock time (ms, as Clock::nowMs) at which it wants the next wake, or
// kNever.  Hosts ask for the earliest before every sleep, so a source
// computes from its own state and never has to be told of changes.
//
//   int id = m.wakeDeadlines().add("blinker", [&](int64_t now) {
//     return blinking ? m.nextTickMs() : WakeDeadlines::kNever;
//   });
//   ...
//   m.wakeDeadlines().remove(id);
class WakeDeadlines {
 public:
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
  using Source = std::function<int64_t(int64_t nowMs)>;

  int add(std::string_view name, Source source);
  void remove(int id);
  // The earliest deadline of all sources (kNever when none wants one).
  int64_t earliest(int64_t nowMs) const;

 private:
  struct Entry {
    int id;
    std::string name;
    Source source;
  };
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace machine
