#include <gtest/gtest.h>

#include <string>

#include "core/numeric_value.h"

namespace core {
namespace {

TEST(NumericValue, ReadsTheNumberAtTheStartOfAField) {
  struct Case {
    std::string text;
    double value;
  };
  const Case cases[] = {
      {"03-1989", 3},     {"  12:30", 12},  {"MON1", 0},      {"", 0},
      {"   ", 0},         {"-5", -5},       {"+7", 7},        {"-", 0},
      {"+", 0},           {".", 0},         {"-.", 0},        {"1.5", 1.5},
      {"-2.25x", -2.25},  {".5", 0.5},      {"5.", 5},        {"1.2.3", 1.2},
      {"12 34", 12},      {"- 5", 0},       {"--5", 0},       {"0015", 15},
      {"3/", 3},          {"4:", 4},        {"5", 5},         {" -12.5 ", -12.5},
      {"\t5", 0},         {std::string("7\0" "9", 3), 7},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(numericValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumericValue, IntegersRoundHalfToEven) {
  struct Case {
    const char* text;
    int16_t value;
  };
  const Case cases[] = {{"2.5", 2},   {"3.5", 4},   {"-2.5", -2}, {"-3.5", -4}, {"0.5", 0},
                        {"1.5", 2},   {"2.49", 2},  {"2.51", 3},  {"-0.4", 0},  {"-0.6", -1},
                        {"12", 12},   {"03-1989", 3}, {"MON1", 0}, {"99.5", 100}};
  for (const Case& c : cases) EXPECT_EQ(numericInteger(c.text), c.value) << c.text;
}

TEST(NumericValue, HugeFieldsStayWithinSixteenBits) {
  EXPECT_EQ(numericInteger("99999"), 32767);
  EXPECT_EQ(numericInteger("-99999"), -32768);
  EXPECT_EQ(numericInteger(std::string(400, '9')), 32767);
  EXPECT_EQ(numericInteger("32767"), 32767);
  EXPECT_EQ(numericInteger("-32768"), -32768);
}

}  // namespace
}  // namespace core
