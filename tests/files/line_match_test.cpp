#include "tools/files/line_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace files_tests {
namespace {

struct MatchCase {
  const char* name;
  std::string text, source;   // one letter a line; '-' a source line not to be taken
  std::vector<int32_t> same;  // the source line of each text line, -1 none
  std::vector<int32_t> replaced;
};

std::vector<uint64_t> hashes(const std::string& lines) { return {lines.begin(), lines.end()}; }

TEST(LineMatch, FindsTheLinesLeftAlone) {
  const MatchCase cases[] = {
      {"unchanged", "abc", "abc", {0, 1, 2}, {-1, -1, -1}},
      {"one line edited", "abXd", "abcd", {0, 1, -1, 3}, {-1, -1, 2, -1}},
      {"line inserted", "abXc", "abc", {0, 1, -1, 2}, {-1, -1, -1, -1}},
      {"line deleted", "ac", "abc", {0, 2}, {-1, -1}},
      {"lines moved apart by an edit far away", "aXcdefYh", "abcdefgh", {0, -1, 2, 3, 4, 5, -1, 7},
       {-1, 1, -1, -1, -1, -1, 6, -1}},
      {"repeated blank lines around an edit", "a  X  b", "a  Y  b", {0, 1, 2, -1, 4, 5, 6},
       {-1, -1, -1, 3, -1, -1, -1}},
      {"two lines swapped: one of them kept", "ba", "ab", {-1, 0}, {-1, -1}},
      {"a line that may not be taken", "abc", "a-c", {0, -1, 2}, {-1, 1, -1}},
      {"all new", "xy", "ab", {-1, -1}, {0, 1}},
      {"empty text", "", "ab", {}, {}},
      {"empty source", "ab", "", {-1, -1}, {-1, -1}},
      {"unique lines anchor the middle", "qaXbr", "qYaZbW", {0, 2, -1, 4, -1}, {-1, -1, 3, -1, 5}},
  };
  for (const MatchCase& c : cases) {
    std::vector<bool> usable;
    for (char s : c.source) usable.push_back(s != '-');
    const files::LineMatch m = files::matchLines(hashes(c.text), hashes(c.source), usable);
    EXPECT_EQ(m.same, c.same) << c.name;
    EXPECT_EQ(m.replaced, c.replaced) << c.name;
  }
}

}  // namespace
}  // namespace files_tests
