#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace charset {

// How a host text file holds the PC's characters.  Either: nothing tells
// (pure ASCII), so the text is written in the default form.
enum class Encoding : uint8_t { Either, Bytes, Utf8 };
enum class LineEnd : uint8_t { Unknown, CrLf, Lf, Cr };

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view lineEndBytes(LineEnd end);

// The form of a file as a whole, found by FormDetector.
struct FileForm {
  Encoding encoding = Encoding::Either;
  bool byteOrderMark = false;
  // The line end most of its lines use; Unknown for a file without one.
  LineEnd lineEnd = LineEnd::Unknown;
  // Whether its last line ends in a line end (on for an empty file: a
  // line added to nothing ends like a new text's).
  bool finalLineEnd = true;
  // Valid UTF-8 holding characters the PC set lacks: read byte for byte.
  bool outsideSet = false;
};

// Appends PC text as a file of that encoding holds it (Either and Bytes:
// the bytes themselves).  In UTF-8 the codes below 80h stay themselves.
void appendEncoded(std::string& out, std::string_view pcText, Encoding encoding);

}  // namespace charset
