#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/key_codes.h"
#include "tools/filemanager/line_sort.h"
#include "support/program_fixture.h"
#include "support/case_name.h"

namespace filemanager_tests {
namespace {

using testing_support::ProgramFixture;

std::string padded(const std::string& s) {
  std::string line = s;
  line.resize(80, ' ');
  return line;
}

void fill(core::Program& p, const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    p.text.setLine(int(i + 1), lines[i]);
    p.text.recomputeUsedLength(int(i + 1));
  }
  p.text.lineCount = int16_t(lines.size());
}

std::vector<std::string> linesOf(const core::Program& p, int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.emplace_back(p.text.line(i));
  return out;
}

TEST(LineSort, FullBufferOfRandomLinesComesOutInByteOrder) {
  ProgramFixture f;
  std::mt19937 random(6);
  std::vector<std::string> lines;
  for (int i = 0; i < 500; ++i) {
    std::string s;
    int length = int(random() % 12);
    for (int c = 0; c < length; ++c) s.push_back(char(" AaBb~\x10\xB3Zz09"[random() % 13]));
    lines.push_back(s);
  }
  fill(f.program, lines);
  for (int column : {1, 3}) {
    filemanager::sortLines(f.program, column);
    std::vector<std::string> expected;
    for (const auto& s : lines) expected.push_back(padded(s));
    std::stable_sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
      return std::string_view(a).substr(size_t(column - 1)) < std::string_view(b).substr(size_t(column - 1));
    });
    std::vector<std::string> got = linesOf(f.program, 500);
    // Lines whose sorted part is equal may come in any order.
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(got[i].substr(size_t(column - 1)), expected[i].substr(size_t(column - 1))) << "line " << i + 1;
    for (int i = 1; i <= 500; ++i)
      EXPECT_EQ(f.program.text.usedLength[i], int(got[size_t(i - 1)].find_last_not_of(' ') + 1)) << "line " << i;
  }
}

TEST(LineSort, OnlyLinesUpToLineCountMove) {
  ProgramFixture f;
  fill(f.program, {"c", "b", "a", "0"});
  f.program.text.lineCount = 3;
  filemanager::sortLines(f.program, 1);
  EXPECT_EQ(linesOf(f.program, 4), (std::vector<std::string>{padded("a"), padded("b"), padded("c"), padded("0")}));
}

// Alt-7 in the editor sorts on the cursor column and keeps the cursor's
// line number.
TEST(LineSort, AltSevenSortsOnTheCursorColumn) {
  ProgramFixture f;
  f.host.then([&] {
    fill(f.program, {"pear    3", "Apple   1", "apple   2", "banana  0"});
    f.program.editor.cursorLine = 2;
    f.program.editor.cursorColumn = 9;
  });
  f.host.alt('7');
  f.run();
  EXPECT_EQ(linesOf(f.program, 4), (std::vector<std::string>{padded("banana  0"), padded("Apple   1"),
                                                             padded("apple   2"), padded("pear    3")}));
  EXPECT_EQ(f.program.editor.cursorLine, 2);
  EXPECT_TRUE(f.program.editor.fileChanged);
  EXPECT_EQ(f.screen().row(1), "banana  0");
}

TEST(LineSort, CapitalsSortBeforeSmallLetters) {
  ProgramFixture f;
  fill(f.program, {"pear", "apple", "Apple", "banana", "Pear"});
  filemanager::sortLines(f.program, 1);
  EXPECT_EQ(linesOf(f.program, 5), (std::vector<std::string>{padded("Apple"), padded("Pear"), padded("apple"),
                                                             padded("banana"), padded("pear")}));
}

struct EqualKeysCase {
  const char* name;
  int column;
  std::vector<std::string> before, after;
};

class EqualKeys : public ::testing::TestWithParam<EqualKeysCase> {};

// Lines whose text from the sort column on is equal are never swapped: all
// equal or already in order, nothing moves; with one gap only (up to three
// lines) an equal pair keeps its order while another line passes it.
TEST_P(EqualKeys, AreNeverSwapped) {
  const EqualKeysCase& c = GetParam();
  ProgramFixture f;
  fill(f.program, c.before);
  filemanager::sortLines(f.program, c.column);
  std::vector<std::string> expected;
  for (const std::string& s : c.after) expected.push_back(padded(s));
  EXPECT_EQ(linesOf(f.program, int(c.after.size())), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EqualKeys,
    ::testing::Values(EqualKeysCase{"TwoEqualLines", 2, {"bx", "ax"}, {"bx", "ax"}},
                      EqualKeysCase{"AllEqualNothingMoves",
                                    5,
                                    {"9   same", "3   same", "7   same", "1   same", "8   same", "2   same", "6   same",
                                     "0   same", "5   same"},
                                    {"9   same", "3   same", "7   same", "1   same", "8   same", "2   same", "6   same",
                                     "0   same", "5   same"}},
                      EqualKeysCase{"InOrderWithEqualRunsStays",
                                    3,
                                    {"3 a", "1 a", "2 b", "0 b", "5 c", "4 c"},
                                    {"3 a", "1 a", "2 b", "0 b", "5 c", "4 c"}},
                      EqualKeysCase{"EqualPairKeepsItsOrderAsALinePassesIt", 3, {"b z", "a z", "c a"},
                                    {"c a", "b z", "a z"}}),
    testing_support::CaseName());

}  // namespace
}  // namespace filemanager_tests
