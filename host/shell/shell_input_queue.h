#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace shell {

// What the real terminal sent for the shell, in the order it came, from
// the moment it enters the PC to the moment it reaches the pty.  A key
// the BIOS stored waits there, with the bytes it goes to the shell as,
// until the console bridge reads its word from the buffer; what the PC
// cannot carry (a key the BIOS has no word for, a character code page 437
// lacks, a mouse report, a paste marker) goes around the buffer once
// everything before it has gone.  A word the bridge reads that no key
// here stored was typed by the program (alarms, Alt-5).
class ShellInputQueue {
 public:
  // A key the BIOS stored as word at the buffer offset slot.
  void stored(uint16_t slot, uint16_t word, std::string bytes);
  // Bytes that go around the buffer; a report is not a key at all.
  void around(std::string bytes, bool report);

  // Whether the word at slot is the next key stored here.
  bool fromTerminal(uint16_t slot, uint16_t word) const;
  // The bridge read the word at slot: the bytes for the shell (what goes
  // around the buffer before it first), or nothing when the program typed it.
  std::optional<std::string> read(uint16_t slot, uint16_t word);
  // The buffer is empty: everything around it goes now.
  std::string aroundNow();
  // The program woke: the keys in the buffer are its own now.  What is
  // not a key still goes to the shell; the rest is dropped.
  std::string takeReports();
  bool empty() const { return items_.empty(); }

 private:
  struct Item {
    enum class Kind { Stored, Around, Report } kind;
    uint16_t slot = 0, word = 0;
    std::string bytes;
  };
  std::deque<Item> items_;
};

}  // namespace shell
