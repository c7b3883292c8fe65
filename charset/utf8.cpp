#include "charset/utf8.h"

namespace charset {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

Utf8Decoder::Result Utf8Decoder::feed(uint8_t b) {
  if (left_ > 0) {
    if ((b & 0xC0) != 0x80) {
      left_ = 0;
      return Result::Invalid;
    }
    character_ = (character_ << 6) | (b & 0x3F);
    if (--left_ > 0) return Result::Pending;
    if (character_ < smallest_ || (character_ >= 0xD800 && character_ <= 0xDFFF) || character_ > 0x10FFFF)
      return Result::Invalid;
    return Result::Character;
  }
  if (b < 0x80) {
    character_ = b;
    length_ = 1;
    return Result::Character;
  }
  if (b >= 0xC2 && b <= 0xDF) {
    character_ = b & 0x1F;
    left_ = 1;
    smallest_ = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    character_ = b & 0x0F;
    left_ = 2;
    smallest_ = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    character_ = b & 0x07;
    left_ = 3;
    smallest_ = 0x10000;
  } else {
    return Result::Invalid;
  }
  length_ = uint8_t(left_ + 1);
  return Result::Pending;
}

}  // namespace charset
