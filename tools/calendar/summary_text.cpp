/*
 * Converts calendar text between UTF-8 and the PC character set. Decoding goes byte by byte
 * through a decoder that keeps state, so a character is written only once its last byte has
 * arrived.
 */
#include "tools/calendar/summary_text.h"

#include "charset/pc_glyphs.h"
#include "charset/text_form.h"
#include "charset/utf8.h"

namespace calendar {

namespace {
// What stands for a character the PC's set has no place for.
constexpr char kNoPlace = '?';
}  // namespace

std::string pcTextOf(std::string_view utf8) {
  std::string out;
  charset::Utf8Decoder decoder;
  for (unsigned char b : utf8) {
    switch (decoder.feed(b)) {
      case charset::Utf8Decoder::Result::Character:
        out.push_back(char(charset::pcCodeOfFileCharacter(decoder.character()).value_or(uint8_t(kNoPlace))));
        break;
      case charset::Utf8Decoder::Result::Invalid:
        out.push_back(kNoPlace);
        break;
      case charset::Utf8Decoder::Result::Pending:
        break;
    }
  }
  // Text that ends inside a multi-byte sequence raises no Invalid result in the loop, so the
  // unfinished character gets its "?" here.
  if (decoder.pending()) out.push_back(kNoPlace);
  return out;
}

std::string utf8Of(std::string_view pcText) {
  std::string out;
  charset::appendEncoded(out, pcText, charset::Encoding::Utf8);
  return out;
}

}  // namespace calendar
