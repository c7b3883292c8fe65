#include "tools/files/text_reader.h"

#include <cstring>

#include "charset/form_detector.h"
#include "charset/pc_glyphs.h"
#include "charset/utf8.h"
#include "core/program.h"
#include "tools/errors/error_report.h"
#include "tools/errors/file_ops.h"

namespace files {

namespace {

void noteEnd(RawLine* raw, charset::LineEnd end) {
  if (raw) raw->end = end;
}

}  // namespace

void TextReader::openHandle(std::string_view path, int16_t step) {
  close();
  b_ = ReadBuffer{};
  b_.step = step;
  uint16_t handle = 0;
  if (uint16_t error = errors::openForReading(p_, path, handle)) errors::reportDosError(p_, error, step);
  b_.handle = handle;
  b_.open = true;
}

void TextReader::open(std::string_view path, int16_t step) {
  openHandle(path, step);
  findForm();
  startAtText();
}

void TextReader::open(std::string_view path, int16_t step, const charset::FileForm& form) {
  openHandle(path, step);
  b_.form = form;
  startAtText();
}

void TextReader::findForm() {
  charset::FormDetector detector;
  forEachTextBlock([&](std::string_view bytes) { detector.feed(bytes); });
  b_.form = detector.result(p_.platform.files.textSetting().readsUtf8);
  if (uint16_t error = p_.platform.files.seekToStart(b_.handle)) errors::reportDosError(p_, error, b_.step);
  b_.position = b_.filled = 0;
  b_.ended = false;
}

void TextReader::startAtText() {
  if (!b_.form.byteOrderMark) return;
  for (char mark : charset::kByteOrderMark) {
    if (rawPeek() != uint8_t(mark)) return;
    ++b_.position;
  }
}

bool TextReader::isOpen() const { return b_.open && errors::isOpen(p_, b_.handle); }

void TextReader::close() {
  if (isOpen()) errors::closeFile(p_, b_.handle);
  b_.open = false;
}

void TextReader::fill() {
  if (b_.ended || b_.position < b_.filled) return;
  b_.position = b_.filled = 0;
  if (!isOpen()) {
    b_.ended = true;
    return;
  }
  uint16_t got = 0;
  if (uint16_t error = errors::readBytes(p_, b_.handle, b_.bytes, ReadBuffer::kSize, got))
    errors::reportDosError(p_, error, b_.step);
  b_.filled = got;
  if (got == 0) b_.ended = true;
}

int TextReader::peek() {
  for (;;) {
    fill();
    if (b_.ended) return -1;
    uint8_t c = b_.bytes[b_.position];
    if (c == kEndOfFile) {
      b_.ended = true;
      return -1;
    }
    if (c != kNul) return c;
    ++b_.position;  // characters 0 are not stored
  }
}

bool TextReader::atEnd() { return peek() < 0; }

int TextReader::rawPeek() {
  fill();
  return b_.ended ? -1 : b_.bytes[b_.position];
}

void TextReader::take(RawLine* raw) {
  if (raw) {
    if (raw->bytes.size() < RawLine::kMostBytes)
      raw->bytes.push_back(char(b_.bytes[b_.position]));
    else
      raw->whole = false;
  }
  ++b_.position;
}

int TextReader::characterFrom(int lead, RawLine* raw) {
  if (lead < 0x80 || b_.form.encoding != charset::Encoding::Utf8) return lead;
  // Two bytes, both in the block read: the accented letters.
  if (lead >= 0xC2 && lead <= 0xDF && b_.position < b_.filled && (b_.bytes[b_.position] & 0xC0) == 0x80) {
    const char32_t c = char32_t((lead & 0x1F) << 6 | (b_.bytes[b_.position] & 0x3F));
    if (auto code = charset::pcCodeOfFileCharacter(c)) {
      take(raw);
      return *code;
    }
    return lead;
  }
  charset::Utf8Decoder decoder;
  decoder.feed(uint8_t(lead));
  for (;;) {
    const int next = rawPeek();
    // Read whole before: only a file changed since ends a character early.
    if (next < 0) return lead;
    const auto result = decoder.feed(uint8_t(next));
    if (result == charset::Utf8Decoder::Result::Invalid) return lead;
    take(raw);
    if (result == charset::Utf8Decoder::Result::Character) break;
  }
  return charset::pcCodeOfFileCharacter(decoder.character()).value_or(uint8_t(lead));
}

bool TextReader::readKeystroke(std::string& keys, RawLine* raw) {
  int c = rawPeek();
  if (c < 0) return false;
  if (c == kEndOfFile) {
    b_.ended = true;
    return false;
  }
  if (c == kCr) {
    ++b_.position;
    const int next = rawPeek();
    if (next == kLf) ++b_.position;
    if (next == kLf || next < 0) {
      noteEnd(raw, next == kLf ? charset::LineEnd::CrLf : charset::LineEnd::Cr);
      return false;
    }
    // The Enter key, not a line end.
    if (raw) raw->bytes.push_back(char(kCr));
    keys.push_back(char(kCr));
    return true;
  }
  if (c == kLf) {
    ++b_.position;
    noteEnd(raw, charset::LineEnd::Lf);
    return false;
  }
  take(raw);
  if (c == kNul) {
    // The scan code after it belongs to the key, whatever byte it is (in
    // UTF-8, whatever character: written so, it reads back the same).
    keys.push_back(char(kNul));
    const int scan = rawPeek();
    if (scan >= 0) {
      take(raw);
      keys.push_back(char(characterFrom(scan, raw)));
    }
    return true;
  }
  keys.push_back(char(characterFrom(c, raw)));
  return true;
}

void TextReader::forEachTextBlock(const std::function<void(std::string_view)>& out) {
  for (fill(); !b_.ended; fill()) {
    const auto* start = b_.bytes + b_.position;
    const size_t length = size_t(b_.filled - b_.position);
    // The text ends at a Ctrl-Z.
    const void* endMark = std::memchr(start, kEndOfFile, length);
    const size_t taken = endMark ? size_t(static_cast<const uint8_t*>(endMark) - start) : length;
    out(std::string_view(reinterpret_cast<const char*>(start), taken));
    b_.position = uint16_t(b_.position + taken);
    if (endMark) {
      b_.ended = true;
      return;
    }
  }
}

void TextReader::copyRest(const std::function<void(std::string_view)>& out) { forEachTextBlock(out); }

std::string TextReader::readLine() { return readLine(std::string::npos, {}); }

std::string TextReader::readLine(size_t keep, const std::function<bool(uint64_t skipped)>& stillWanted,
                                 RawLine* raw) {
  if (raw) *raw = RawLine{};
  std::string line;
  uint64_t skipped = 0;
  for (;;) {
    if (line.ends_with(kKeystrokeMark)) {
      std::string key;
      while (readKeystroke(key, raw)) {
        if (line.size() + key.size() <= keep) line += key;
        key.clear();
      }
      return line;
    }
    int c = peek();
    if (c < 0) return line;
    if (c == kCr) {
      ++b_.position;
      const bool lf = peek() == kLf;
      if (lf) ++b_.position;
      noteEnd(raw, lf ? charset::LineEnd::CrLf : charset::LineEnd::Cr);
      return line;
    }
    if (c == kLf) {
      ++b_.position;
      noteEnd(raw, charset::LineEnd::Lf);
      return line;
    }
    take(raw);
    c = characterFrom(c, raw);
    if (line.size() < keep) {
      line.push_back(char(c));
    } else if (++skipped % kProgressBytes == 0 && stillWanted && !stillWanted(skipped)) {
      if (raw) raw->whole = false;
      return line;
    }
  }
}

}  // namespace files
