#include "tools/config/key_file.h"

#include "core/key_codes.h"

namespace config {

namespace {

namespace keys = core::keys;
constexpr int kHeaderLines = 2, kGroupSlots = 10, kGroupLines = kGroupSlots + 1;

}  // namespace

int functionKeySlot(int scanCode) {
  if (scanCode >= keys::kF1 && scanCode <= keys::kF10) return scanCode - (keys::kF1 - 1);
  if (scanCode >= keys::kShiftF1 && scanCode <= keys::kAltF10) return scanCode - (keys::kShiftF1 - 11);
  return 0;
}

std::string functionKeyName(int slot) {
  static constexpr const char* kShift[] = {"", "Shift-", "Ctrl-", "Alt-"};
  if (slot < 1 || slot > kFunctionKeySlots) return "";
  return std::string(kShift[(slot - 1) / kGroupSlots]) + "F" + std::to_string((slot - 1) % kGroupSlots + 1);
}

int slotOfKeyFileLine(int lineNumber) {
  int inGroups = lineNumber - kHeaderLines - 1;
  if (inGroups < 0 || lineNumber > kKeyFileLines) return 0;
  int group = inGroups / kGroupLines, place = inGroups % kGroupLines;
  return place == kGroupSlots ? 0 : group * kGroupSlots + place + 1;
}

std::string slotFileName(std::string_view line) {
  // Positions from 1, as the layout counts them.
  size_t equals = line.find('=');
  size_t start = equals == std::string_view::npos ? 1 : equals + 2;
  if (start > line.size()) return "";
  // The blank that ends the name is looked for from the second character
  // after the "=" on, so the name has at least one character.
  size_t blank = line.find(' ', start);
  size_t end = blank == std::string_view::npos ? line.size() : blank;
  std::string_view name = line.substr(start - 1, end - (start - 1));
  // Blanks alone name no file ("F5 =  free"): the slot is empty.
  if (name.find_first_not_of(' ') == std::string_view::npos) return "";
  return std::string(name);
}

bool namesKeyFile(std::string_view name) {
  if (name.size() < 4) return false;
  std::string_view last = name.substr(name.size() - 4);
  return last == ".VXK" || last == ".vxk";
}

}  // namespace config
