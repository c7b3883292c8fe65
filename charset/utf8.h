#pragma once
#include <cstdint>
#include <string>

namespace charset {

// Appends c encoded as UTF-8.
void appendUtf8(std::string& out, char32_t c);

// Reads UTF-8 one byte at a time.  A character is taken only in its
// shortest form and outside the surrogates; anything else is invalid.
class Utf8Decoder {
 public:
  enum class Result : uint8_t { Character, Pending, Invalid };

  Result feed(uint8_t b);
  // The character the last Character result completed.
  char32_t character() const { return character_; }
  // Bytes of a character begun and not finished.
  bool pending() const { return left_ > 0; }
  // The length of the character last completed (1 to 4).
  uint8_t length() const { return length_; }

 private:
  char32_t character_ = 0;
  char32_t smallest_ = 0;
  uint8_t left_ = 0;
  uint8_t length_ = 0;
};

}  // namespace charset
