#pragma once
#include <cstdint>

#include "charset/text_form.h"
#include "core/data_segment_layout.h"
#include "core/fixed_string.h"

namespace core {

struct Program;

// Where the text's lines came from and the form it goes back to the disk
// in.  A save takes the bytes of the lines the user left alone from that
// file, as long as it stands as it did (files/disk_stamp.h).  A text
// from no file has the host's default form.  A shared record: the buffer
// reset makes the text a new one.
struct TextSource {
  static constexpr Place kPlace = Place::textSource;
  charset::FileForm form;
  // The file, "" when the text came from none.
  FixedString<80> name;
  // The text's first line is line firstLine of that file, and it holds
  // lineCount of its lines from there (a section holds a part).
  int32_t firstLine = 1;
  int32_t lineCount = 0;

  bool fromFile() const { return !name.empty(); }
};

TextSource& textSource(Program& p);

}  // namespace core
