#include "tools/files/text_writer.h"

#include "tools/errors/error_report.h"
#include "tools/errors/file_ops.h"
#include "platform/files.h"

namespace files {

TextWriter::~TextWriter() {
  // Left by a failure: the error report has closed the file already.
  if (open_ && errors::isOpen(p_, handle_)) errors::closeFile(p_, handle_);
}

void TextWriter::create(std::string_view path) {
  if (uint16_t error = errors::createFile(p_, path, handle_)) errors::reportDosError(p_, error, step_);
  open_ = true;
}

void TextWriter::append(std::string_view path) {
  // Written anew, its old contents first: until the new file is complete
  // the old one stays as it was, so a failure (a full disk) never leaves
  // half an addition behind to be added again by the next try.
  uint16_t source = 0;
  uint16_t error = errors::openForReading(p_, path, source);
  if (error == platform::doserr::kFileNotFound) {
    create(path);
    return;
  }
  if (error) errors::reportDosError(p_, error, step_);
  create(path);
  uint8_t block[kCopyBlock];
  for (;;) {
    uint16_t got = 0;
    if (uint16_t e = errors::readBytes(p_, source, block, kCopyBlock, got)) errors::reportDosError(p_, e, step_);
    if (got == 0) break;
    pending_.append(reinterpret_cast<const char*>(block), got);
    if (pending_.size() >= kBlock) flush();
  }
  if (uint16_t e = errors::closeFile(p_, source)) errors::reportDosError(p_, e, step_);
}

void TextWriter::addTo(std::string_view path) {
  uint16_t error = errors::openForAdding(p_, path, handle_);
  if (error == platform::doserr::kFileNotFound) {
    create(path);
    return;
  }
  if (error) errors::reportDosError(p_, error, step_);
  open_ = true;
}

void TextWriter::setForm(charset::Encoding encoding, charset::LineEnd lineEnd) {
  encoding_ = encoding;
  lineEnd_ = lineEnd;
}

void TextWriter::writeLine(std::string_view text) {
  writeText(text);
  endLine();
}

void TextWriter::writeText(std::string_view text) {
  charset::appendEncoded(pending_, text, encoding_);
  if (pending_.size() >= kBlock) flush();
}

void TextWriter::writeBytes(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= kBlock) flush();
}

void TextWriter::flush() {
  std::string_view rest = pending_;
  while (!rest.empty()) {
    std::string_view block = rest.substr(0, kBlock);
    if (uint16_t error = errors::writeBytes(p_, handle_, block)) errors::reportDosError(p_, error, step_);
    rest.remove_prefix(block.size());
  }
  pending_.clear();
}

void TextWriter::close() {
  if (!open_) return;
  flush();
  open_ = false;
  if (uint16_t error = errors::closeFile(p_, handle_)) errors::reportDosError(p_, error, step_);
}

}  // namespace files
