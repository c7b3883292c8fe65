#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace machine {

// A command of a setting as the program and its arguments: split at
// blanks and tabs, nothing else (no quoting), since no shell ever sees it.
std::vector<std::string> commandWords(std::string_view text);

}  // namespace machine
