#include "host/shell/input_splitter.h"

#include "charset/pc_glyphs.h"

namespace shell {

namespace {

constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";

// Length of the UTF-8 character led by b, 0 when b leads none.
size_t utf8Length(unsigned char b) {
  return b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
}

char32_t decodeUtf8(std::string_view s, size_t n) {
  char32_t c = static_cast<unsigned char>(s[0]) & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return c;
}

bool validTail(std::string_view s, size_t n) {
  for (size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return false;
  return true;
}

// s is a proper prefix of one of the markers, two bytes or longer.
bool partialMarker(std::string_view s) {
  return s.size() >= 2 && s.size() < kPasteStart.size() &&
         (kPasteStart.substr(0, s.size()) == s || kPasteEnd.substr(0, s.size()) == s);
}

}  // namespace

void InputSplitter::add(std::vector<InputRun>& out, InputRun::Kind kind, char32_t c) {
  if (out.empty() || out.back().kind != kind) out.push_back(InputRun{kind, {}, {}});
  out.back().text.push_back(c);
}

void InputSplitter::addBytes(std::vector<InputRun>& out, std::string_view b) {
  if (out.empty() || out.back().kind != InputRun::Kind::Keys) out.push_back(InputRun{});
  out.back().bytes.append(b);
}

std::vector<InputRun> InputSplitter::feed(std::string_view bytes) {
  std::vector<InputRun> out;
  std::string s = held_ + std::string(bytes);
  held_.clear();
  size_t i = 0;
  while (i < s.size()) {
    std::string_view rest = std::string_view(s).substr(i);
    if (rest.substr(0, kPasteStart.size()) == kPasteStart && !inPaste_) {
      inPaste_ = true;
      paste_.clear();
      i += kPasteStart.size();
      continue;
    }
    if (rest.substr(0, kPasteEnd.size()) == kPasteEnd && inPaste_) {
      inPaste_ = false;
      out.push_back(InputRun{InputRun::Kind::Paste, paste_, {}});
      paste_.clear();
      i += kPasteEnd.size();
      continue;
    }
    if (rest[0] == '\x1b' && partialMarker(rest)) {
      held_ = std::string(rest);
      break;
    }
    unsigned char b = static_cast<unsigned char>(rest[0]);
    if (b >= 0x80) {
      size_t n = utf8Length(b);
      if (n != 0 && rest.size() < n) {
        held_ = std::string(rest);
        break;
      }
      if (n == 0 || !validTail(rest, n)) {
        ++i;  // not UTF-8: dropped, as the decoder would
        continue;
      }
      char32_t c = decodeUtf8(rest, n);
      if (inPaste_) paste_.push_back(c);
      else if (charset::cp437FromUnicode(c)) addBytes(out, rest.substr(0, n));
      else add(out, InputRun::Kind::Text, c);
      i += n;
      continue;
    }
    if (inPaste_) paste_.push_back(char32_t(b));
    else addBytes(out, rest.substr(0, 1));
    ++i;
  }
  return out;
}

}  // namespace shell
