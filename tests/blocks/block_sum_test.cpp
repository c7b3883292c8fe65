#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "blocks/block_session.h"
#include "tools/blocks/block_sum.h"
#include "tools/blocks/number_text.h"

namespace block_tests {
namespace {

using Marks = Session::Marks;
using Lines = std::vector<std::string>;

TEST(NumberText, ReadsTheNumberAtTheStart) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"10", 10},         {"  20.5", 20.5},     {"-5", -5},          {"+7", 7},           {"1.5E3", 1500},
      {"2D-2", 0.02},     {"3e2", 300},         {"4d+1 apples", 40}, {"4E", 4},           {"4E+", 4},
      {"6Dogs", 6},       {".5", 0.5},          {"5.", 5},           {"1.2.3", 1.2},      {"12abc", 12},
      {"  -3.25 kg", -3.25}, {"abc", 0},        {"", 0},             {"-", 0},            {".", 0},
      {"- 5", 0},         {"1E400", inf},       {"-1E400", -inf},    {"1E-400", 0},       {"007", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(blocks::readNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, WritesUpToSixteenSignificantDigitsWithASignPlace) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {25.5, " 25.5"},
      {75, " 75"},
      {-5, "-5"},
      {0, " 0"},
      {-0.0, " 0"},
      {0.5, " 0.5"},
      {-0.25, "-0.25"},
      {0.1 + 0.2, " 0.3"},
      {1.0 / 3, " 0.3333333333333333"},
      {2.0 / 3, " 0.6666666666666666"},
      {1234567890123456, " 1234567890123456"},
      {1e16, " 1E+16"},
      {-2.5e20, "-2.5E+20"},
      {0.0001, " 0.0001"},
      {1.5e-5, " 1.5E-5"},
      {1e-300, " 1E-300"},
      {std::numeric_limits<double>::infinity(), " INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(blocks::numberText(c.value), c.text) << c.value;
}

TEST(NumberText, WrittenNumbersReadBackToTheSameValue) {
  for (double v : {25.5, -1.0 / 7, 6.02214076e23, 1e-7, 123456.789, -9007199254740.5})
    EXPECT_DOUBLE_EQ(blocks::readNumber(blocks::numberText(v)), v) << v;
}

TEST(BlockSum, OperatorLines) {
  const struct {
    Lines lines;
    double result;
  } cases[] = {
      {{"10", "20.5", "-5"}, 25.5},
      {{"100", "/4", "*3"}, 75},
      {{"7", "/0"}, 7},
      {{"7", "/none"}, 7},
      {{"5", "3 *2"}, 10},                // the number before the operator is ignored
      {{"9", "*2/3"}, 3},                 // "/" counts before "*"
      {{"4", "total", "1e1"}, 14},        // no number adds 0
      {{"/2", "6"}, 6},                   // 0 / 2 first
  };
  for (const auto& c : cases) {
    double result = 0;
    for (const std::string& l : c.lines) result = blocks::sumOfLines(result, l);
    EXPECT_EQ(result, c.result) << c.lines.front();
  }
}

TEST(BlockSum, TypesTheResultAtTheCursorAndKeepsTheBlock) {
  Session s({"  10  x", "20.5  y", " -5   z", "", "sum:"}, 5, 5);
  s.mark(1, 3, 1, 5);
  s.keys.alt('a');
  ScreenShot shot = s.run();
  EXPECT_EQ(s.line(5), "sum: 25.5");
  EXPECT_EQ(shot.row(5), "sum: 25.5");
  EXPECT_EQ(s.t.usedLength[5], 9);
  EXPECT_EQ(s.marks(), (Marks{1, 3, 1, 5}));
  EXPECT_TRUE(s.e.fileChanged);
}

TEST(BlockSum, DividingAndMultiplyingLines) {
  Session s({"100", "/4", "*3"}, 6, 1);
  s.mark(1, 3, 1, 3);
  s.keys.alt('a');
  s.run();
  EXPECT_EQ(s.line(6), " 75");
  // The result is text: the line below the end of the text joins it.
  EXPECT_EQ(s.t.lineCount, 6);
}

TEST(BlockSum, OnlyTheBlockColumnsCountAndTheResultStopsAtColumn80) {
  Session s({"x 12 y 99", "x  3 y 99"}, 3, 78);
  s.mark(1, 2, 2, 4);
  s.keys.alt('a');
  s.run();
  EXPECT_EQ(s.line(3), std::string(77, ' ') + " 15");
  s.keys.then([&] { s.e.cursorColumn = 79; }).alt('a');
  s.run();
  EXPECT_EQ(s.line(3), std::string(77, ' ') + "  1");
}

TEST(BlockSum, WithoutABlockNothingHappens) {
  Session s({"12"}, 1, 5);
  s.keys.alt('a');
  s.run();
  EXPECT_EQ(s.line(1), "12");
  EXPECT_FALSE(s.e.fileChanged);
}

}  // namespace
}  // namespace block_tests
