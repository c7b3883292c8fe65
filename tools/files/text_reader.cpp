#include "tools/files/text_reader.h"

#include "tools/errors/error_report.h"
#include "tools/errors/file_ops.h"

namespace files {

void TextReader::open(std::string_view path, int16_t step) {
  close();
  b_ = ReadBuffer{};
  b_.step = step;
  uint16_t handle = 0;
  if (uint16_t error = errors::openForReading(p_, path, handle)) errors::reportDosError(p_, error, step);
  b_.handle = handle;
  b_.open = true;
}

bool TextReader::isOpen() const { return b_.open && errors::isOpen(p_, b_.handle); }

void TextReader::close() {
  if (isOpen()) errors::closeFile(p_, b_.handle);
  b_.open = false;
}

void TextReader::seekTo(uint32_t offset) {
  if (uint16_t error = errors::seekTo(p_, b_.handle, offset)) errors::reportDosError(p_, error, b_.step);
  b_.start = offset;
  b_.position = b_.filled = 0;
  b_.ended = false;
}

void TextReader::fill() {
  if (b_.ended || b_.position < b_.filled) return;
  b_.start += b_.filled;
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

bool TextReader::readKeystroke(std::string& keys) {
  int c = rawPeek();
  if (c < 0) return false;
  if (c == kEndOfFile) {
    b_.ended = true;
    return false;
  }
  ++b_.position;
  if (c == kNul) {
    // The scan code after it belongs to the key, whatever byte it is.
    keys.push_back(char(kNul));
    const int scan = rawPeek();
    if (scan >= 0) {
      ++b_.position;
      keys.push_back(char(scan));
    }
    return true;
  }
  if (c == kCr) {
    const int next = rawPeek();
    if (next == kLf) ++b_.position;
    if (next == kLf || next < 0) return false;
    keys.push_back(char(kCr));  // the Enter key, not a line end
    return true;
  }
  if (c == kLf) return false;
  keys.push_back(char(c));
  return true;
}

std::string TextReader::readLine() { return readLine(std::string::npos, {}); }

std::string TextReader::readLine(size_t keep, const std::function<bool(uint64_t skipped)>& stillWanted) {
  std::string line;
  uint64_t skipped = 0;
  for (;;) {
    if (line.ends_with(kKeystrokeMark)) {
      std::string key;
      while (readKeystroke(key)) {
        if (line.size() + key.size() <= keep) line += key;
        key.clear();
      }
      return line;
    }
    int c = peek();
    if (c < 0) return line;
    ++b_.position;
    if (c == kCr) {
      if (peek() == kLf) ++b_.position;
      return line;
    }
    if (c == kLf) return line;
    if (line.size() < keep) {
      line.push_back(char(c));
    } else if (++skipped % kProgressBytes == 0 && stillWanted && !stillWanted(skipped)) {
      return line;
    }
  }
}

}  // namespace files
