#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "charset/text_form.h"
#include "charset/utf8.h"

namespace charset {

// Finds the form of a file from all its bytes, fed in pieces of any size
// (up to the end of its text: a Ctrl-Z ends it before the detector).  The
// reading rule: valid UTF-8 with at least one character of more than one
// byte, all of whose characters have a place in the PC set, is UTF-8; the
// same with a character the set lacks is bytes, said so; anything else is
// bytes, and pure ASCII either.  A byte order mark at the start of valid
// UTF-8 is no character of the text.
class FormDetector {
 public:
  void feed(std::string_view bytes);
  // The form; with readsUtf8 off every file is bytes, its mark included.
  FileForm result(bool readsUtf8) const;

 private:
  void feedByte(uint8_t b);
  // n bytes of the text that end no line, the last of them not a 0.
  void countPlain(size_t n, uint8_t last);
  void countLineEnd(uint8_t b);

  Utf8Decoder decoder_;
  uint64_t seen_ = 0;
  bool valid_ = true;
  bool multiByte_ = false;
  bool outside_ = false;
  bool mark_ = false;
  bool lastWasCr_ = false;
  // The last byte that was not a 0 (0s are not part of the text).
  uint8_t last_ = 0;
  uint32_t crLf_ = 0, lf_ = 0, cr_ = 0;
};

}  // namespace charset
