#include "core/keystroke_text.h"

namespace core {

namespace {

// Length of the key at i, 0 when none is complete there.
size_t keyLength(std::string_view keys, size_t i) {
  if (i >= keys.size()) return 0;
  if (keys[i] != '\0') return 1;
  return i + 1 < keys.size() ? 2 : 0;
}

}  // namespace

int keystrokeCount(std::string_view keys) {
  int n = 0;
  for (size_t i = 0, len; (len = keyLength(keys, i)) != 0; i += len) ++n;
  return n;
}

std::string_view firstKeystrokes(std::string_view keys, int n) {
  size_t i = 0;
  for (size_t len; n > 0 && (len = keyLength(keys, i)) != 0; i += len) --n;
  return keys.substr(0, i);
}

}  // namespace core
