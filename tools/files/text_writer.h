#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace core { struct Program; }

namespace files {

// Writes text lines, each followed by CR LF, in blocks of a few KB so that
// a whole text takes few DOS calls.  Every failure goes to the error report
// with the writer's step.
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
  void writeLine(std::string_view text);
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
};

}  // namespace files
