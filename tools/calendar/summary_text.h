#pragma once
#include <string>
#include <string_view>

namespace calendar {

// A calendar's text (UTF-8) in the PC's character set, and back.
std::string pcTextOf(std::string_view utf8);
std::string utf8Of(std::string_view pcText);

}  // namespace calendar
