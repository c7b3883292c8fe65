#include "files/text_writer.h"

#include "files/error_report.h"
#include "files/file_ops.h"

namespace files {

TextWriter::~TextWriter() {
  // Left by a failure: the error report has closed the file already.
  if (open_ && isOpen(p_, handle_)) closeFile(p_, handle_);
}

void TextWriter::create(std::string_view path) {
  if (uint16_t error = createFile(p_, path, handle_)) reportDosError(p_, error, step_);
  open_ = true;
}

void TextWriter::append(std::string_view path) {
  if (uint16_t error = openForAppending(p_, path, handle_)) reportDosError(p_, error, step_);
  open_ = true;
}

void TextWriter::writeLine(std::string_view text) {
  pending_.append(text);
  pending_.append("\r\n");
  if (pending_.size() >= kBlock) flush();
}

void TextWriter::flush() {
  std::string_view rest = pending_;
  while (!rest.empty()) {
    std::string_view block = rest.substr(0, kBlock);
    if (uint16_t error = writeBytes(p_, handle_, block)) reportDosError(p_, error, step_);
    rest.remove_prefix(block.size());
  }
  pending_.clear();
}

void TextWriter::close() {
  if (!open_) return;
  flush();
  open_ = false;
  if (uint16_t error = closeFile(p_, handle_)) reportDosError(p_, error, step_);
}

}  // namespace files
