#pragma once
#include <cstdint>
#include <string>

namespace charset {

// Appends c encoded as UTF-8.
void appendUtf8(std::string& out, char32_t c);

// The character of the two bytes when they are a letter of two bytes
// (C2-DF and a continuation byte), else 0: the common character of more
// than one byte, taken at once where speed counts.
inline char32_t twoByteCharacter(uint8_t lead, uint8_t next) {
  if (lead < 0xC2 || lead > 0xDF || (next & 0xC0) != 0x80) return 0;
  return char32_t((lead & 0x1F) << 6 | (next & 0x3F));
}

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
