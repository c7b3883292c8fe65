#pragma once
#include <cstdint>
#include <string_view>

namespace core {

// Column (1-based) of the last character that differs from fill, ignoring
// the last skip-1 characters; 0 when there is none.
int lastNonBlank(std::string_view text, int skip, char fill);

// Position, counted from start (1 = the character at start), of the first
// character from column start on that differs from fill; 0 when none.
int firstNonBlank(std::string_view text, int start, char fill);

// One of the 33 characters that end a word (blank and punctuation).
bool isWordDelimiter(uint8_t c);

}  // namespace core
