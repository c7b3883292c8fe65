#include "charset/form_detector.h"

#include "charset/pc_glyphs.h"

namespace charset {

namespace {

constexpr uint8_t kCr = 13, kLf = 10;
constexpr char32_t kMarkCharacter = 0xFEFF;

}  // namespace

void FormDetector::countLineEnd(uint8_t b) {
  if (lastWasCr_) {
    if (b == kLf)
      ++crLf_;
    else
      ++cr_;
  } else if (b == kLf) {
    ++lf_;
  }
  lastWasCr_ = b == kCr;
}

void FormDetector::feed(std::string_view bytes) {
  for (char ch : bytes) {
    const uint8_t b = uint8_t(ch);
    ++seen_;
    countLineEnd(b);
    if (b != 0) last_ = b;
    if (!valid_) continue;
    switch (decoder_.feed(b)) {
      case Utf8Decoder::Result::Pending: break;
      case Utf8Decoder::Result::Invalid: valid_ = false; break;
      case Utf8Decoder::Result::Character:
        if (decoder_.length() == 1) break;
        multiByte_ = true;
        if (seen_ == 3 && decoder_.character() == kMarkCharacter)
          mark_ = true;
        else if (!pcCodeOfFileCharacter(decoder_.character()))
          outside_ = true;
        break;
    }
  }
}

FileForm FormDetector::result(bool readsUtf8) const {
  FileForm f;
  uint32_t crLf = crLf_, cr = cr_;
  if (lastWasCr_) ++cr;  // a CR at the very end
  if (crLf + lf_ + cr > 0) {
    // Ties go to CR LF, then LF.
    f.lineEnd = crLf >= lf_ && crLf >= cr ? LineEnd::CrLf : lf_ >= cr ? LineEnd::Lf : LineEnd::Cr;
  }
  f.finalLineEnd = seen_ == 0 || last_ == kCr || last_ == kLf || last_ == 0;
  const bool utf8 = readsUtf8 && valid_ && !decoder_.pending();
  if (!utf8) {
    f.encoding = Encoding::Bytes;
    return f;
  }
  f.byteOrderMark = mark_;
  if (outside_) {
    f.encoding = Encoding::Bytes;
    f.outsideSet = true;
  } else {
    f.encoding = multiByte_ ? Encoding::Utf8 : Encoding::Either;
  }
  return f;
}

}  // namespace charset
