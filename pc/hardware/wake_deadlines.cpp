#include "pc/hardware/wake_deadlines.h"

#include <algorithm>

namespace machine {

int WakeDeadlines::add(std::string_view name, Source source) {
  entries_.push_back({nextId_, std::string(name), std::move(source)});
  return nextId_++;
}

void WakeDeadlines::remove(int id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

int64_t WakeDeadlines::earliest(int64_t nowMs) const {
  int64_t best = kNever;
  for (const Entry& e : entries_) best = std::min(best, e.source(nowMs));
  return best;
}

}  // namespace machine
