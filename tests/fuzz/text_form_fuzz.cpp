// A file's form found from any bytes, fed to the detector whole, a byte at
// a time, and in pieces of a length the input chooses (as the reader's
// blocks cut it): the same form every way, and one that agrees with what
// the text converts to.  Input: one byte for the pieces' length, then the
// text.
#include <cstdint>
#include <string>
#include <string_view>

#include "charset/form_detector.h"
#include "charset/pc_glyphs.h"
#include "fuzz_check.h"

namespace {

constexpr const char* kTarget = "text form";

charset::FileForm inPieces(std::string_view text, size_t piece, bool readsUtf8) {
  charset::FormDetector d;
  for (size_t at = 0; at < text.size(); at += piece) d.feed(text.substr(at, piece));
  return d.result(readsUtf8);
}

bool same(const charset::FileForm& a, const charset::FileForm& b) {
  return a.encoding == b.encoding && a.byteOrderMark == b.byteOrderMark && a.lineEnd == b.lineEnd &&
         a.finalLineEnd == b.finalLineEnd && a.outsideSet == b.outsideSet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = size_t(data[0] % 40) + 1;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (bool readsUtf8 : {true, false}) {
    charset::FormDetector whole;
    whole.feed(text);
    const charset::FileForm form = whole.result(readsUtf8);
    if (!same(form, inPieces(text, 1, readsUtf8))) fuzz::fail(kTarget, "fed a byte at a time, another form");
    if (!same(form, inPieces(text, piece, readsUtf8))) fuzz::fail(kTarget, "fed in pieces, another form");
    if (!readsUtf8) {
      if (form.encoding != charset::Encoding::Bytes || form.byteOrderMark || form.outsideSet)
        fuzz::fail(kTarget, "PC bytes only, yet not bytes");
      continue;
    }
    // UTF-8 is text the PC set can show whole; bytes said to lie outside
    // it are valid UTF-8 that it cannot.
    std::string_view body = text;
    if (form.byteOrderMark) body.remove_prefix(charset::kByteOrderMark.size());
    const bool convertible = charset::pcTextOfUtf8(body).has_value();
    if (form.encoding == charset::Encoding::Utf8 && !convertible) fuzz::fail(kTarget, "UTF-8 that does not convert");
    if (form.outsideSet && convertible) fuzz::fail(kTarget, "outside the set, yet it converts");
    if (form.encoding == charset::Encoding::Either && !convertible) fuzz::fail(kTarget, "ASCII that does not convert");
  }
  return 0;
}
