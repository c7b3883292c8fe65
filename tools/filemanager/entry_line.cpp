/*
 * Lays out one directory entry as a line of fixed columns. The line starts as 80 blanks, and each
 * field is put over them at its own column, so a short field leaves blanks behind it. Searching
 * and sorting compare the raw text of these lines, so moving a column here also affects them.
 */
#include "tools/filemanager/entry_line.h"

#include <cstdio>

namespace filemanager {

namespace {

constexpr int kWidth = 80;
constexpr int kNameColumn = 1, kDotColumn = 9, kDateColumn = 16, kTimeColumn = 27;
constexpr int kSizeColumn = 36, kSizeWidth = 10, kAttributeColumn = 48;
// A name never runs into the date, whatever the search hands back.
constexpr size_t kMaxName = kDateColumn - 1;

void put(std::string& line, int column, std::string_view text) {
  // Columns count from 1. As many characters go out as come in, so the later fields keep their
  // places.
  line.replace(size_t(column - 1), text.size(), text);
}

std::string twoDigits(unsigned n) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02u", n % 100);
  return buf;
}

std::string nameColumns(const DirectoryEntry& e) {
  std::string name(e.name);
  // A directory name follows its mark as it is; its dot is not moved to column 9.
  if (e.attributes & attr::kDirectory) return (kDirectoryMark + name).substr(0, kMaxName);
  size_t dot = name.find('.');
  if (dot == std::string::npos) return name.substr(0, kMaxName);
  std::string base = name.substr(0, dot);
  // Pads or cuts the base to eight characters: "NOTES.TXT" becomes "NOTES   .TXT".
  base.resize(kDotColumn - kNameColumn, ' ');
  return (base + name.substr(dot)).substr(0, kMaxName);
}

}  // namespace

bool isListed(const DirectoryEntry& e) {
  if (e.attributes & attr::kVolume) return false;
  return !e.name.empty() && e.name.front() != '.';
}

std::string entryLine(const DirectoryEntry& e) {
  std::string line(kWidth, ' ');
  put(line, kNameColumn, nameColumns(e));
  // 0x1C6F unpacks to day 15, month 3 and year 1980 + 14, shown as 03/15/94.
  unsigned day = e.date & 0x1F, month = (e.date >> 5) & 0x0F, year = 1980u + (e.date >> 9);
  put(line, kDateColumn, twoDigits(month) + "/" + twoDigits(day) + "/" + twoDigits(year));
  unsigned hours = e.time >> 11, minutes = (e.time >> 5) & 0x3F, seconds = 2u * (e.time & 0x1F);
  put(line, kTimeColumn, twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds));
  bool directory = e.attributes & attr::kDirectory;
  char size[16];
  std::snprintf(size, sizeof size, "%*lu", kSizeWidth, directory ? 0ul : static_cast<unsigned long>(e.size));
  // The largest 32-bit size, 4294967295, has ten digits and just fills the field.
  put(line, kSizeColumn, std::string_view(size).substr(0, kSizeWidth));
  if (directory) put(line, kAttributeColumn, "<DIR>");
  std::string letters;
  if (e.attributes & attr::kReadOnly) letters += 'R';
  if (e.attributes & attr::kHidden) letters += 'H';
  if (e.attributes & attr::kSystem) letters += 'S';
  if (e.attributes & attr::kArchive) letters += 'A';
  put(line, kAttributeColumn, letters);
  line.resize(kWidth);
  return line;
}

std::string limitLine() { return std::string(40, '~') + "Directory exceeds maximum of 500 entries."; }

}  // namespace filemanager
