#include "charset/text_form.h"

#include <array>

#include "charset/pc_glyphs.h"
#include "charset/utf8.h"

namespace charset {

namespace {

// The UTF-8 of each code of the upper half, made once.
const std::array<std::string, 128>& upperHalfUtf8() {
  static const auto table = [] {
    std::array<std::string, 128> t;
    for (int code = 0; code < 128; ++code) appendUtf8(t[size_t(code)], glyphOf(uint8_t(0x80 + code)));
    return t;
  }();
  return table;
}

}  // namespace

std::string_view lineEndBytes(LineEnd end) {
  switch (end) {
    case LineEnd::CrLf: return "\r\n";
    case LineEnd::Lf: return "\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::Unknown: break;
  }
  return "\r\n";
}

void appendEncoded(std::string& out, std::string_view pcText, Encoding encoding) {
  if (encoding != Encoding::Utf8) {
    out.append(pcText);
    return;
  }
  const auto& upper = upperHalfUtf8();
  size_t plain = 0;
  for (size_t i = 0; i < pcText.size(); ++i) {
    const uint8_t c = uint8_t(pcText[i]);
    if (c < 0x80) continue;
    out.append(pcText.substr(plain, i - plain));
    out.append(upper[c - 0x80]);
    plain = i + 1;
  }
  out.append(pcText.substr(plain));
}

}  // namespace charset
