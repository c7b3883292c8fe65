#include "tools/files/text_reader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "charset/form_detector.h"
#include "charset/pc_glyphs.h"
#include "charset/plain_run.h"
#include "charset/utf8.h"
#include "core/program.h"
#include "tools/errors/error_report.h"
#include "tools/errors/file_ops.h"

namespace files {

namespace {

void noteEnd(RawLine* raw, charset::LineEnd end) {
  if (raw) raw->end = end;
}

// Bytes a line takes as they stand: not a line end, a 0 or a Ctrl-Z, and
// in UTF-8 no byte of a character of more than one.  A colon stops a run
// too, so that only a colon makes the reader look for the keystroke mark.
constexpr uint8_t kColon = ':';
static_assert(TextReader::kKeystrokeMark.back() == kColon);
using PlainBytes =
    charset::PlainRun<false, TextReader::kNul, TextReader::kCr, TextReader::kLf, TextReader::kEndOfFile, kColon>;
using PlainUtf8 =
    charset::PlainRun<true, TextReader::kNul, TextReader::kCr, TextReader::kLf, TextReader::kEndOfFile, kColon>;

// Bytes read up to the end of the text: a Ctrl-Z ends it.
std::string_view textOf(const uint8_t* bytes, size_t length) {
  const void* endMark = std::memchr(bytes, TextReader::kEndOfFile, length);
  const size_t text = endMark ? size_t(static_cast<const uint8_t*>(endMark) - bytes) : length;
  return {reinterpret_cast<const char*>(bytes), text};
}

// Room for a line of the common length without growing it byte by byte.
constexpr size_t kLineRoom = 128;

}  // namespace

uint16_t TextReader::openHandle(std::string_view path, int16_t step) {
  close();
  b_ = ReadBuffer{};
  b_.step = step;
  uint16_t handle = 0;
  if (uint16_t error = errors::openForReading(p_, path, handle)) return error;
  b_.handle = handle;
  b_.open = true;
  return 0;
}

void TextReader::open(std::string_view path, int16_t step) {
  if (uint16_t error = openHandle(path, step)) errors::reportDosError(p_, error, step);
  b_.formKnown = false;
  startAtText();
}

void TextReader::open(std::string_view path, int16_t step, const charset::FileForm& form) {
  if (uint16_t error = openIfItOpens(path, step, form)) errors::reportDosError(p_, error, step);
}

uint16_t TextReader::openIfItOpens(std::string_view path, int16_t step, const charset::FileForm& form) {
  if (uint16_t error = openHandle(path, step)) return error;
  b_.form = form;
  startAtText();
  return 0;
}

const charset::FileForm& TextReader::form() {
  findForm();
  return b_.form;
}

void TextReader::feedForm() {
  if (b_.formKnown) return;
  const std::string_view text = textOf(b_.bytes, b_.filled);
  b_.detector.feed(text);
  if (text.size() < b_.filled || b_.filled == 0) settleForm();
}

void TextReader::settleForm() {
  b_.form = b_.detector.result(p_.platform.files.textSetting().readsUtf8);
  b_.formKnown = true;
}

void TextReader::findForm() {
  if (b_.formKnown) return;
  if (isOpen()) {
    // The rest of the text, read beside the block in hand; the reading
    // then goes on after that block.
    const uint32_t resume = b_.start + b_.filled;
    // Large blocks: the fewer calls down to DOS's reads, the better.
    constexpr uint16_t kBlock = 32 * 1024;
    std::vector<uint8_t> block(kBlock);
    for (;;) {
      uint16_t got = 0;
      if (uint16_t error = errors::readBytes(p_, b_.handle, block.data(), kBlock, got))
        errors::reportDosError(p_, error, b_.step);
      const std::string_view text = textOf(block.data(), got);
      b_.detector.feed(text);
      if (text.size() < got || got == 0) break;
    }
    if (uint16_t error = errors::seekTo(p_, b_.handle, resume)) errors::reportDosError(p_, error, b_.step);
  }
  settleForm();
}

void TextReader::startAtText() {
  // A byte order mark stands first or nowhere: only a file that begins
  // with the mark's first byte needs its form for it.
  if (!b_.formKnown && rawPeek() == uint8_t(charset::kByteOrderMark[0])) findForm();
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

void TextReader::seekTo(uint32_t offset) {
  // The form is learnt from the text in its order.
  findForm();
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
  feedForm();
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
  if (lead < 0x80) return lead;
  findForm();
  if (b_.form.encoding != charset::Encoding::Utf8) return lead;
  // Two bytes, both in the block read: the accented letters.
  if (const char32_t c = b_.position < b_.filled ? charset::twoByteCharacter(uint8_t(lead), b_.bytes[b_.position]) : 0) {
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

void TextReader::copyRest(const std::function<void(std::string_view)>& out) {
  for (fill(); !b_.ended; fill()) {
    const std::string_view text = textOf(b_.bytes + b_.position, size_t(b_.filled - b_.position));
    out(text);
    b_.position = uint16_t(b_.position + text.size());
    if (b_.position < b_.filled) {
      b_.ended = true;
      return;
    }
  }
}

std::string TextReader::readLine() { return readLine(std::string::npos, {}); }

std::string TextReader::readLine(size_t keep, const std::function<bool(uint64_t skipped)>& stillWanted,
                                 RawLine* raw) {
  if (raw) *raw = RawLine{};
  std::string line;
  line.reserve(std::min(keep, kLineRoom));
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
    if (takePlainRun(line, keep, skipped, raw)) {
      if (skipped > 0 && skipped % kProgressBytes == 0 && stillWanted && !stillWanted(skipped)) {
        if (raw) raw->whole = false;
        return line;
      }
      continue;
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
    if (c >= 0x80) c = characterFrom(c, raw);
    if (line.size() < keep) {
      line.push_back(char(c));
    } else if (++skipped % kProgressBytes == 0 && stillWanted && !stillWanted(skipped)) {
      if (raw) raw->whole = false;
      return line;
    }
  }
}

bool TextReader::takePlainRun(std::string& line, size_t keep, uint64_t& skipped, RawLine* raw) {
  const uint8_t* const end = b_.bytes + b_.filled;
  // Before its form is known a file's bytes of 80h or more may be UTF-8.
  const bool utf8 = !b_.formKnown || b_.form.encoding == charset::Encoding::Utf8;
  bool took = false;
  for (;;) {
    const uint8_t* at = b_.bytes + b_.position;
    size_t run = utf8 ? PlainUtf8::length(at, end) : PlainBytes::length(at, end);
    if (run > 0) {
      took = true;
      if (line.size() >= keep) {
        // Past what is kept: up to the next progress question at most.
        run = std::min<uint64_t>(run, kProgressBytes - skipped % kProgressBytes);
        skipped += run;
        keepRaw(raw, at, run);
        return true;
      }
      run = std::min(run, keep - line.size());
      line.append(reinterpret_cast<const char*>(at), run);
      keepRaw(raw, at, run);
      at += run;
      if (line.size() >= keep) return true;
    }
    // A letter of two bytes in a UTF-8 text, both in the block: its PC
    // character.  Any other goes by characterFrom.
    if (!b_.formKnown || !utf8 || line.size() >= keep || end - at < 2) return took;
    const char32_t two = charset::twoByteCharacter(at[0], at[1]);
    const auto code = two ? charset::pcCodeOfFileCharacter(two) : std::nullopt;
    if (!code) return took;
    line.push_back(char(*code));
    keepRaw(raw, at, 2);
    took = true;
  }
}

void TextReader::keepRaw(RawLine* raw, const uint8_t* bytes, size_t n) {
  b_.position = uint16_t(bytes + n - b_.bytes);
  if (!raw) return;
  const size_t room = RawLine::kMostBytes - std::min(raw->bytes.size(), RawLine::kMostBytes);
  raw->bytes.append(reinterpret_cast<const char*>(bytes), std::min(n, room));
  if (n > room) raw->whole = false;
}

}  // namespace files
