#include <gtest/gtest.h>

#include <string>

#include "core/alarm_entry.h"
#include "core/keystroke_text.h"

namespace core {
namespace {

TEST(AlarmEntry, FieldsComeFromTheirFixedColumns) {
  struct Case {
    std::string text;
    int16_t month, day, hour, minute;
    bool keystrokes;
    std::string note, keys;
  };
  const Case cases[] = {
      {"03/15 14:35 Dentist", 3, 15, 14, 35, false, "Dentist", ""},
      {"03-15 14:35 Dentist", 3, 15, 14, 35, false, "Dentist", ""},  // separator not read
      // A one-digit month shifts every later field.
      {"3/15 14:35 Dentist", 3, 5, 4, 5, false, "entist", ""},
      {"03/15 14:00 stuff:dir\r", 3, 15, 14, 0, true, "", "dir\r"},
      {"12/31 24:00 ", 12, 31, 24, 0, false, "", ""},
      {"12/31 09:05", 12, 31, 9, 5, false, "", ""},  // no note column at all
      {"03/15 14:00 stuff:", 3, 15, 14, 0, true, "", ""},
      {"ab/cd ef:gh note", 0, 0, 0, 0, false, "note", ""},
      {"", 0, 0, 0, 0, false, "", ""},
      {"07/04", 7, 4, 0, 0, false, "", ""},
      // "stuff:" anywhere after column 1 makes a keystroke alarm; the keys
      // are still the text from column 19.
      {"03/15 14:35 buy stuff: milk", 3, 15, 14, 35, true, "", "uff: milk"},
      {"stuff: at the start", 0, 0, 0, 0, false, "e start", ""},  // at column 1: a note
  };
  for (const Case& c : cases) {
    const AlarmEntry a = parseAlarmEntry(c.text);
    EXPECT_EQ(a.month, c.month) << c.text;
    EXPECT_EQ(a.day, c.day) << c.text;
    EXPECT_EQ(a.hour, c.hour) << c.text;
    EXPECT_EQ(a.minute, c.minute) << c.text;
    EXPECT_EQ(a.keystrokes, c.keystrokes) << c.text;
    EXPECT_EQ(a.note.str(), c.note) << c.text;
    EXPECT_EQ(a.keys.str(), c.keys) << c.text;
  }
}

TEST(AlarmEntry, StuffMarkBeyondColumn69IsANote) {
  std::string text = "03/15 14:35 " + std::string(56, 'x') + "stuff:";  // "stuff:" at 69
  ASSERT_EQ(text.find("stuff:") + 1, 69u);
  EXPECT_TRUE(parseAlarmEntry(text).keystrokes);
  text.insert(12, "y");  // now at 70
  const AlarmEntry a = parseAlarmEntry(text);
  EXPECT_FALSE(a.keystrokes);
  EXPECT_EQ(a.note.view(), std::string_view(text).substr(12));
}

TEST(AlarmEntry, ExtendedKeysAreKeptWithTheirScanCodes) {
  // d, i, r, F1 (0, 59), Enter.
  const std::string text = std::string("03/15 14:00 stuff:dir") + '\0' + char(59) + '\r';
  const AlarmEntry a = parseAlarmEntry(text);
  ASSERT_TRUE(a.keystrokes);
  EXPECT_EQ(a.keys.str(), std::string("dir") + '\0' + char(59) + '\r');
  EXPECT_EQ(keystrokeCount(a.keys.view()), 5);
}

TEST(KeystrokeText, ExtendedKeysCountOnceAndAreNeverSplit) {
  const std::string ext = std::string(1, '\0') + char(68);  // F10
  struct Case {
    std::string keys;
    int count;
    int take;
    std::string first;
  };
  const Case cases[] = {
      {"", 0, 15, ""},
      {"abc", 3, 2, "ab"},
      {"ab" + ext, 3, 3, "ab" + ext},
      {"ab" + ext + "c", 4, 3, "ab" + ext},
      {ext + ext, 2, 1, ext},
      {std::string(20, 'x'), 20, 15, std::string(15, 'x')},
      {std::string(14, 'x') + ext + "y", 16, 15, std::string(14, 'x') + ext},  // 15 keys, 16 bytes
      {std::string("ab") + '\0', 2, 15, "ab"},  // a 0 without a scan code is no key
      {"abc", 3, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keystrokeCount(c.keys), c.count) << c.keys.size();
    EXPECT_EQ(std::string(firstKeystrokes(c.keys, c.take)), c.first) << c.keys.size() << " take " << c.take;
  }
}

}  // namespace
}  // namespace core
