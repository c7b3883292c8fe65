#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "charset/text_form.h"

namespace core { struct Program; }

namespace files {

// Writes text lines in the form of a host text file (by default PC bytes,
// CR LF after each line), in blocks of a few KB so that a whole text takes
// few DOS calls.  Every failure goes to the error report with the
// writer's step.
class TextWriter {
 public:
  static constexpr size_t kBlock = 4096;
  static constexpr uint16_t kCopyBlock = 512;

  TextWriter(core::Program& p, int16_t step) : p_(p), step_(step) {}
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Creates path (replacing an existing file once the writer is closed).
  void create(std::string_view path);
  // Adds to the end of path (creating it when missing); the file is
  // replaced whole on close, so a failure leaves it as it was.
  void append(std::string_view path);
  // Adds to the end of path in place (creating it when missing), so that
  // the addition costs the same however long the file is; a failure
  // reported while the writer is open cuts the file back to its old end.
  void addTo(std::string_view path);
  // The encoding PC text is written in and the line end that follows.
  void setForm(charset::Encoding encoding, charset::LineEnd lineEnd);
  // PC text and the line end.
  void writeLine(std::string_view text);
  // PC text alone.
  void writeText(std::string_view text);
  // Bytes as they are (a line as it stood in a file).
  void writeBytes(std::string_view bytes);
  void endLine() { writeBytes(charset::lineEndBytes(lineEnd_)); }
  // The step that owns the failures from here on.
  void setStep(int16_t step) { step_ = step; }
  // Writes what is left and closes the file.
  void close();

 private:
  void flush();

  core::Program& p_;
  int16_t step_;
  uint16_t handle_ = 0;
  bool open_ = false;
  std::string pending_;
  charset::Encoding encoding_ = charset::Encoding::Bytes;
  charset::LineEnd lineEnd_ = charset::LineEnd::CrLf;
};

}  // namespace files
