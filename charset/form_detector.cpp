#include "charset/form_detector.h"

#include "charset/pc_glyphs.h"
#include "charset/plain_run.h"

namespace charset {

namespace {

constexpr uint8_t kCr = 13, kLf = 10;
constexpr char32_t kMarkCharacter = 0xFEFF;

// Bytes that change nothing but the count and the last byte: plain ASCII
// between line ends, and once the text is not UTF-8 any byte but those.
using PlainText = PlainRun<true, 0, kCr, kLf>;
using PlainBytes = PlainRun<false, 0, kCr, kLf>;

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

void FormDetector::countPlain(size_t n, uint8_t last) {
  seen_ += n;
  last_ = last;
  if (lastWasCr_) ++cr_;
  lastWasCr_ = false;
}

void FormDetector::feed(std::string_view bytes) {
  const auto* at = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto* const end = at + bytes.size();
  while (at < end) {
    // Within a character under way every byte counts.
    if (!valid_ || !decoder_.pending()) {
      const size_t run = valid_ ? PlainText::length(at, end) : PlainBytes::length(at, end);
      if (run > 0) {
        countPlain(run, at[run - 1]);
        at += run;
        if (at == end) return;
      }
      // A line end is ASCII too: no character under way to look at.
      if (*at == kCr || *at == kLf) {
        ++seen_;
        countLineEnd(*at);
        last_ = *at++;
        continue;
      }
      // The common character of more than one byte: two, both here.
      if (const char32_t two = valid_ && end - at >= 2 ? twoByteCharacter(at[0], at[1]) : 0) {
        countPlain(2, at[1]);
        multiByte_ = true;
        if (!outside_ && !pcCodeOfFileCharacter(two)) outside_ = true;
        at += 2;
        continue;
      }
    }
    feedByte(*at++);
  }
}

void FormDetector::feedByte(uint8_t b) {
  ++seen_;
  countLineEnd(b);
  if (b != 0) last_ = b;
  if (!valid_) return;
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
