#pragma once
#include <cstdint>

namespace screen {

// Where the line-input prompt's field stands while it edits line 0.
struct PromptField {
  int16_t firstColumn = 1;
  int16_t width = 80;
  // The password form: the field shows a mask character for each one typed.
  bool masked = false;
};

}  // namespace screen
