#pragma once
#include <string>
#include <string_view>

namespace config {

// The 40 function-key combinations: F1-F10 are slots 1-10, Shift-F1-F10
// 11-20, Ctrl-F1-F10 21-30, Alt-F1-F10 31-40.
constexpr int kFunctionKeySlots = 40;

// The slot of a function key's scan code (59-68, 84-113); 0 for any other.
int functionKeySlot(int scanCode);
// "F1", "Shift-F3", "Ctrl-F10", "Alt-F10".
std::string functionKeyName(int slot);

// A key file's layout: two header lines, then four groups of ten slot
// lines, each group followed by a separator line.  The slot line n of the
// file stands for (0 for the header and separator lines).
int slotOfKeyFileLine(int lineNumber);
constexpr int kKeyFileLines = 46;

// The file name in a slot line: from the character after the first "="
// (from the start of a line without one) up to the first blank after it.
std::string slotFileName(std::string_view line);

// A name ending in ".VXK" or ".vxk" names another key file.
bool namesKeyFile(std::string_view name);

// The main key file, and the first text of a key file's header line: a
// text that starts with it is replaced without asking.
constexpr std::string_view kMainKeyFile = "VELDRIX.KEY";
constexpr std::string_view kAutoLoadMark = "AUTO-LOAD:";

}  // namespace config
