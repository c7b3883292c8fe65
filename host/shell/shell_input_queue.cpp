/*
 * Keeps one deque in arrival order, where the oldest stored key marks how far bytes may be
 * released. Reading that key removes everything up to and including it, while the two bulk calls
 * empty the deque and return just part of its bytes.
 */
#include "host/shell/shell_input_queue.h"

#include <algorithm>

namespace shell {

void ShellInputQueue::stored(uint16_t slot, uint16_t word, std::string bytes) {
  items_.push_back(Item{Item::Kind::Stored, slot, word, std::move(bytes)});
}

void ShellInputQueue::around(std::string bytes, bool report) {
  items_.push_back(Item{report ? Item::Kind::Report : Item::Kind::Around, 0, 0, std::move(bytes)});
}

bool ShellInputQueue::fromTerminal(uint16_t slot, uint16_t word) const {
  auto k = std::find_if(items_.begin(), items_.end(), [](const Item& i) { return i.kind == Item::Kind::Stored; });
  return k != items_.end() && k->slot == slot && k->word == word;
}

std::optional<std::string> ShellInputQueue::read(uint16_t slot, uint16_t word) {
  if (!fromTerminal(slot, word)) return std::nullopt;
  std::string out;
  // The check above found a stored item, so this ends before the deque runs dry. With around A,
  // stored B and around C queued, it returns A and B and leaves C.
  for (;;) {
    Item item = std::move(items_.front());
    items_.pop_front();
    out += item.bytes;
    if (item.kind == Item::Kind::Stored) return out;
  }
}

std::string ShellInputQueue::aroundNow() {
  // Keys still listed were taken out of the buffer by someone else.
  std::string out;
  for (const Item& i : items_)
    if (i.kind != Item::Kind::Stored) out += i.bytes;
  items_.clear();
  return out;
}

std::string ShellInputQueue::takeReports() {
  std::string out;
  for (const Item& i : items_)
    if (i.kind == Item::Kind::Report) out += i.bytes;
  items_.clear();
  return out;
}

}  // namespace shell
