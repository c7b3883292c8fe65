// A key file of any text: each line's slot and the file name it gives.
// The name is a piece of its line that no blank ends early, never blanks
// alone, and a slot line stands for one of the 40 keys.
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/config/key_file.h"
#include "fuzz_check.h"

namespace {

constexpr const char* kTarget = "key file";

void checkLine(std::string_view line, int number) {
  int slot = config::slotOfKeyFileLine(number);
  if (slot < 0 || slot > config::kFunctionKeySlots) fuzz::fail(kTarget, "a slot past the 40 keys", line);
  if (slot > 0 && config::functionKeyName(slot).empty()) fuzz::fail(kTarget, "a slot without a key name", line);
  std::string name = config::slotFileName(line);
  if (name.empty()) return;
  if (line.find(name) == std::string_view::npos) fuzz::fail(kTarget, "a name that is not in its line", line);
  if (name.find_first_not_of(' ') == std::string::npos) fuzz::fail(kTarget, "blanks alone as a name", line);
  if (name.find(' ', 1) != std::string::npos) fuzz::fail(kTarget, "a name that goes past a blank", line);
  if (config::namesKeyFile(name) != (name.ends_with(".VXK") || name.ends_with(".vxk")))
    fuzz::fail(kTarget, "a key file not told by its extension", name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int number = 0;
  while (!text.empty()) {
    size_t cut = text.find_first_of("\r\n");
    checkLine(text.substr(0, cut), ++number);
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
    if (!text.empty() && text[0] == '\n') text.remove_prefix(1);
  }
  return 0;
}
