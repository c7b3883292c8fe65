#pragma once
#include <string>
#include <string_view>

namespace calendar {

// A calendar's text (UTF-8) in the PC's character set, as a UTF-8 text
// file is read (a character the set lacks, or a broken sequence, as "?"),
// and PC text back as UTF-8.
std::string pcTextOf(std::string_view utf8);
std::string utf8Of(std::string_view pcText);

}  // namespace calendar
