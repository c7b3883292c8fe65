#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace filemanager {

// DOS attribute bits of a directory entry.
namespace attr {
constexpr uint8_t kReadOnly = 0x01, kHidden = 0x02, kSystem = 0x04, kVolume = 0x08;
constexpr uint8_t kDirectory = 0x10, kArchive = 0x20;
// Every kind of entry, for the directory search.
constexpr uint8_t kEverything = 0x3F;
}  // namespace attr

// Marks a directory in the first column of its line; it sorts before every
// letter and digit.
constexpr char kDirectoryMark = 16;

// One entry as the directory search returns it.
struct DirectoryEntry {
  std::string_view name;  // "NOTES.TXT", "SUB"
  uint8_t attributes = 0;
  uint32_t size = 0;
  uint16_t date = 0;  // packed: year-1980 in bits 9-15, month 5-8, day 0-4
  uint16_t time = 0;  // packed: hours 11-15, minutes 5-10, seconds/2 0-4
};

// "." and "..", other names starting with a dot, and the volume label.
bool isListed(const DirectoryEntry& e);

// The 80 columns of an entry line: the name in columns 1-12 (the dot of a
// file name in column 9), date 16-23, time 27-34, size right-aligned in
// 36-45, "<DIR>" and the attribute letters R H S A from column 48.
std::string entryLine(const DirectoryEntry& e);

// The line that stands in for the entries beyond the 500th.
std::string limitLine();

}  // namespace filemanager
