#pragma once
#include <cstdint>
#include <string_view>

namespace calendar {

// The four-digit year a calendar line's year field stands for (the text
// after its second "/", up to the blank).  Two digits name the year ending
// in them that lies from 50 years before today's year to 49 after it, so
// the years the program writes (twoDigits of year - 1900) read back as
// meant in any century: on a 2027 clock 27 is 2027, 76 is 2076, 77 is
// 1977.  Any other field keeps meaning 1900 plus its number (127 is 2027).
int32_t entryYear(std::string_view yearField, int16_t todayYear);

}  // namespace calendar
