#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace config {

// The DOS command tail holds at most this many characters.
constexpr size_t kLongestCommandTail = 126;

// The text the options are searched in: the command tail with its leading
// blanks removed, cut at a carriage return, a-z turned into A-Z, and one
// blank appended (so an option standing last still has a blank after it).
std::string buildCommandLine(std::string_view commandTail);

// Text positions counted from 1, as the options' rules count them.
// Where `what` first occurs in `text` at position `from` or later; 0 when
// it does not.
size_t findFrom(std::string_view text, std::string_view what, size_t from = 1);
// The characters from position `from` through position `to` (fewer where
// the text ends, "" when the range is empty or lies past the end).
std::string textBetween(std::string_view text, size_t from, size_t to);

}  // namespace config
