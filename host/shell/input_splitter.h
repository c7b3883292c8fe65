#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// A run of what the real terminal sent, by the way it must reach the
// shell.  Keys go through the PC keyboard (the decoder, INT 9, the BIOS
// buffer); text the PC cannot carry (characters code page 437 lacks) and
// pastes go around it, to the pty.
struct InputRun {
  enum class Kind { Keys, Text, Paste };
  Kind kind = Kind::Keys;
  std::u32string text;  // Text, Paste
  std::string bytes;    // Keys: terminal bytes for the key decoder
  friend bool operator==(const InputRun&, const InputRun&) = default;
};

// Splits terminal bytes into runs, in order.  A paste is what comes
// between the bracketed-paste markers; bytes that may be the start of a
// marker or of a UTF-8 character wait for the next feed.
class InputSplitter {
 public:
  std::vector<InputRun> feed(std::string_view bytes);

 private:
  void add(std::vector<InputRun>& out, InputRun::Kind kind, char32_t c);
  void addBytes(std::vector<InputRun>& out, std::string_view b);

  std::string held_;
  bool inPaste_ = false;
  std::u32string paste_;
};

}  // namespace shell
