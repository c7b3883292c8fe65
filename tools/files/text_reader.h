#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "charset/form_detector.h"
#include "charset/text_form.h"

namespace core { struct Program; }

namespace files {

// The state of one text file open for reading: the handle and a block of
// bytes read ahead.  The loading file keeps one in the data segment, since
// it stays open from one call to the next within a load.
struct ReadBuffer {
  static constexpr int kSize = 512;
  uint16_t handle = 0;
  bool open = false;
  // No bytes left in the file, or a Ctrl-Z was met.
  bool ended = false;
  // The step that owns failures while reading.
  int16_t step = 0;
  uint16_t position = 0;
  uint16_t filled = 0;
  // Where in the file bytes[0] stands.
  uint32_t start = 0;
  // The form of the file: given, or found from the text as it is read
  // from its start (the detector fed a block at a time); known at the end
  // of the text, or earlier when something needs it (a byte of 80h or
  // more, a seek, a question for it), by reading the rest beside.
  charset::FileForm form;
  bool formKnown = true;
  charset::FormDetector detector;
  uint8_t bytes[kSize] = {};
};

// A line as it stands in the file: its bytes (without the 0s the reader
// drops) and its line end.  A line longer than kMostBytes is not held
// (whole off): it is never written back as it stood.
struct RawLine {
  static constexpr size_t kMostBytes = 1024;
  std::string bytes;
  charset::LineEnd end = charset::LineEnd::Unknown;  // Unknown: none
  bool whole = true;
};

// Reads a text file line by line: a line ends at CR, an LF right after the
// CR belongs to that line end, a lone LF also ends a line (files written on
// Unix), a Ctrl-Z (26) ends the file, and characters 0 are dropped.  Other
// control characters are kept.  After "stuff:" the rest of the line is
// keystrokes: a character 0 is kept with the scan code after it (any
// byte), and a CR not followed by LF is the Enter key, kept in the line.
// A file in UTF-8 (charset/form_detector.h) is read as the PC characters
// it holds, one a character; its byte order mark is not read.  Every
// failure goes to the error report with the buffer's step.
class TextReader {
 public:
  static constexpr uint8_t kCr = 13, kLf = 10, kEndOfFile = 26, kNul = 0;
  static constexpr std::string_view kKeystrokeMark = "stuff:";

  TextReader(core::Program& p, ReadBuffer& b) : p_(p), b_(b) {}

  // Opens path for reading (closing what the buffer had open); its form
  // is found as it is read.
  void open(std::string_view path, int16_t step);
  // The same in a form already known (a file read before).
  void open(std::string_view path, int16_t step, const charset::FileForm& form);
  bool isOpen() const;
  // Where in the file the next byte stands, and a move there: a line that
  // began at an offset reads the same after a seek to it.
  uint32_t offset() const { return b_.start + b_.position; }
  void seekTo(uint32_t offset);
  // The form of the whole file (read to its end for it if need be, so
  // while it is open).
  const charset::FileForm& form();
  // No further line: the end of the data or a Ctrl-Z.
  bool atEnd();
  // The next line without its line end ("" at the end).
  std::string readLine();
  // The same, keeping at most `keep` characters: the rest of a longer line
  // is read past without being held, so memory stays bounded whatever the
  // file.  While a long line is read past, stillWanted is asked every
  // kProgressBytes; false stops reading there.  With raw, the line's
  // bytes as they stand go there too.
  static constexpr uint32_t kProgressBytes = 1u << 20;
  std::string readLine(size_t keep, const std::function<bool(uint64_t skipped)>& stillWanted,
                       RawLine* raw = nullptr);
  // Hands over the rest of the file's text as it stands (0s included), in
  // blocks, up to its end or a Ctrl-Z.
  void copyRest(const std::function<void(std::string_view)>& out);
  void close();

 private:
  void openHandle(std::string_view path, int16_t step);
  // Feeds the block just read to the form's detector while it is not
  // known; settles it at the end of the text.
  void feedForm();
  void settleForm();
  // Reads the rest of the text for its form, if not known yet.
  void findForm();
  void startAtText();
  // The next byte, reading ahead as needed; -1 at the end.
  int peek();
  // The next byte as it stands (no character dropped); -1 at the end.
  int rawPeek();
  // Past the byte peeked, keeping it in raw.
  void take(RawLine* raw);
  // The PC character a UTF-8 text holds from the lead byte just taken on.
  int characterFrom(int lead, RawLine* raw);
  // Bytes of the block read that go into the line as they stand, taken
  // on at once; false when the next byte needs a look of its own.
  bool takePlainRun(std::string& line, size_t keep, uint64_t& skipped, RawLine* raw);
  // Past n bytes from bytes on (in the block), keeping them in raw.
  void keepRaw(RawLine* raw, const uint8_t* bytes, size_t n);
  // One key of a keystroke text into line; false at the line's end.
  bool readKeystroke(std::string& line, RawLine* raw);
  void fill();

  core::Program& p_;
  ReadBuffer& b_;
};

}  // namespace files
