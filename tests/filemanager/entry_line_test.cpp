#include <gtest/gtest.h>

#include <string>

#include "tools/filemanager/entry_line.h"

namespace filemanager_tests {
namespace {

using filemanager::DirectoryEntry;
namespace attr = filemanager::attr;

constexpr uint16_t packedDate(int year, int month, int day) {
  return uint16_t((year - 1980) << 9 | month << 5 | day);
}
constexpr uint16_t packedTime(int h, int m, int s) { return uint16_t(h << 11 | m << 5 | s / 2); }

// Columns c1..c2 (1-based) of a line.
std::string cols(const std::string& line, int c1, int c2) { return line.substr(size_t(c1 - 1), size_t(c2 - c1 + 1)); }

struct NameCase {
  std::string name;
  uint8_t attributes;
  std::string columns1to15;
};

class EntryName : public ::testing::TestWithParam<NameCase> {};

TEST_P(EntryName, NameColumnsLineUpTheDot) {
  DirectoryEntry e{GetParam().name, GetParam().attributes, 0, packedDate(2004, 3, 15), 0};
  EXPECT_EQ(cols(filemanager::entryLine(e), 1, 15), GetParam().columns1to15);
}

INSTANTIATE_TEST_SUITE_P(
    Names, EntryName,
    ::testing::Values(NameCase{"B.TXT", attr::kArchive, "B       .TXT   "},
                      NameCase{"NOTES.TXT", 0, "NOTES   .TXT   "},
                      NameCase{"LONGNAME.EXT", 0, "LONGNAME.EXT   "},
                      NameCase{"A", 0, "A              "},
                      NameCase{"X.Y", 0, "X       .Y     "},
                      // Directories keep their name as the search gives it.
                      NameCase{"SUB", attr::kDirectory, "\x10SUB           "},
                      NameCase{"SUB.DIR", attr::kDirectory, "\x10SUB.DIR       "},
                      NameCase{"LONGNAME.EXT", attr::kDirectory, "\x10LONGNAME.EXT  "}));

TEST(EntryLine, DateTimeAndSizeStandInTheirColumns) {
  DirectoryEntry e{"REPORT.DOC", attr::kArchive, 123456, packedDate(2004, 3, 15), packedTime(14, 7, 32)};
  std::string line = filemanager::entryLine(e);
  ASSERT_EQ(line.size(), 80u);
  EXPECT_EQ(cols(line, 16, 23), "03/15/04");
  EXPECT_EQ(cols(line, 27, 34), "14:07:32");
  EXPECT_EQ(cols(line, 36, 45), "    123456");
  EXPECT_EQ(cols(line, 46, 80), "  A" + std::string(32, ' '));
}

TEST(EntryLine, YearsPastTheCenturyShowTwoDigits) {
  DirectoryEntry e{"A", 0, 0, packedDate(2000, 1, 2), packedTime(0, 0, 0)};
  std::string line = filemanager::entryLine(e);
  EXPECT_EQ(cols(line, 16, 23), "01/02/00");
  EXPECT_EQ(cols(line, 27, 34), "00:00:00");
  EXPECT_EQ(cols(line, 36, 45), "         0");
}

struct AttributeCase {
  uint8_t attributes;
  uint32_t size;
  std::string from48;
  std::string size36to45;
};

class EntryAttributes : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(EntryAttributes, LettersStartInColumn48) {
  DirectoryEntry e{"F.TXT", GetParam().attributes, GetParam().size, packedDate(2010, 6, 1), 0};
  std::string line = filemanager::entryLine(e);
  EXPECT_EQ(cols(line, 48, 55), GetParam().from48);
  EXPECT_EQ(cols(line, 36, 45), GetParam().size36to45);
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, EntryAttributes,
    ::testing::Values(AttributeCase{attr::kReadOnly | attr::kArchive, 5, "RA      ", "         5"},
                      AttributeCase{attr::kReadOnly | attr::kHidden | attr::kSystem | attr::kArchive, 5,
                                    "RHSA    ", "         5"},
                      AttributeCase{0, 4294967295u, "        ", "4294967295"},
                      // A directory's size is 0 whatever the search says.
                      AttributeCase{attr::kDirectory, 4096, "<DIR>   ", "         0"},
                      AttributeCase{attr::kDirectory | attr::kHidden, 0, "HDIR>   ", "         0"},
                      AttributeCase{attr::kDirectory | attr::kReadOnly | attr::kHidden, 0, "RHIR>   ",
                                    "         0"}));

TEST(EntryLine, DotNamesAndTheVolumeLabelAreNotListed) {
  EXPECT_FALSE(filemanager::isListed({".", attr::kDirectory, 0, 0, 0}));
  EXPECT_FALSE(filemanager::isListed({"..", attr::kDirectory, 0, 0, 0}));
  EXPECT_FALSE(filemanager::isListed({".PROFILE", attr::kHidden, 0, 0, 0}));
  EXPECT_FALSE(filemanager::isListed({"DISK1", attr::kVolume, 0, 0, 0}));
  EXPECT_TRUE(filemanager::isListed({"HIDDEN", attr::kHidden | attr::kSystem, 0, 0, 0}));
}

TEST(EntryLine, LimitLineSortsAfterEveryEntry) {
  std::string limit = filemanager::limitLine();
  EXPECT_EQ(limit, std::string(40, '~') + "Directory exceeds maximum of 500 entries.");
  for (int column : {1, 10, 36}) EXPECT_GT(limit.substr(size_t(column - 1)), std::string("ZZZZZZZZ.ZZZ"));
}

}  // namespace
}  // namespace filemanager_tests
