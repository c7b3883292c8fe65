#pragma once
#include <string_view>

namespace editor {

// Enter and the word wrap refused with 500 lines in use.
constexpr std::string_view kMaximumLineLimit = "Maximum line limit reached.";
// Every other line insertion refused with 500 lines in use.
constexpr std::string_view kLineLimitReached = " 500 line limit reached.";

}  // namespace editor
