#include <gtest/gtest.h>

#include <string>

#include "tools/config/key_file.h"

namespace config_tests {
namespace {

TEST(KeyFile, SlotsFromScanCodes) {
  struct Case {
    int scan, slot;
    const char* name;
  };
  const Case cases[] = {
      {59, 1, "F1"},        {68, 10, "F10"},      {84, 11, "Shift-F1"}, {93, 20, "Shift-F10"},
      {94, 21, "Ctrl-F1"},  {103, 30, "Ctrl-F10"}, {104, 31, "Alt-F1"},  {113, 40, "Alt-F10"},
      {58, 0, ""},          {69, 0, ""},           {83, 0, ""},          {114, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(config::functionKeySlot(c.scan), c.slot) << c.scan;
    EXPECT_EQ(config::functionKeyName(c.slot), c.name) << c.scan;
  }
}

TEST(KeyFile, LinesOfTheLayout) {
  struct Case {
    int line, slot;
  };
  // Headers 1-2, separators 13, 24, 35 and 46; nothing after line 46.
  const Case cases[] = {{1, 0},   {2, 0},   {3, 1},   {12, 10}, {13, 0},  {14, 11}, {15, 12}, {23, 20},
                        {24, 0},  {25, 21}, {34, 30}, {35, 0},  {36, 31}, {45, 40}, {46, 0},  {47, 0}};
  for (const Case& c : cases) EXPECT_EQ(config::slotOfKeyFileLine(c.line), c.slot) << c.line;
}

TEST(KeyFile, TheNameInASlotLine) {
  struct Case {
    const char* line;
    const char* name;
  };
  const Case cases[] = {
      {"F3 Letters=C:\\TEXT\\LETTERS.TXT  description", "C:\\TEXT\\LETTERS.TXT"},
      {"F2 Help=VELDRIX.HLP", "VELDRIX.HLP"},
      {"F5        =", ""},
      {"=NOTES.TXT", "NOTES.TXT"},
      {"A=B=C more", "B=C"},
      // Without "=" the name starts the line.
      {"NOTES.TXT the notes", "NOTES.TXT"},
      {"", ""},
      // The name has at least the one character after the "=".
      {"F6 = X", " X"},
      // Blanks alone name no file.
      {"F7 =  free", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(config::slotFileName(c.line), c.name) << c.line;
}

TEST(KeyFile, KeyFileNamesEndInVxkInOneCase) {
  EXPECT_TRUE(config::namesKeyFile("SUB.vxk"));
  EXPECT_TRUE(config::namesKeyFile("C:\\MENUS\\SUB.VXK"));
  EXPECT_TRUE(config::namesKeyFile(".vxk"));
  EXPECT_FALSE(config::namesKeyFile("SUB.Vxk"));
  EXPECT_FALSE(config::namesKeyFile("VXK"));
  EXPECT_FALSE(config::namesKeyFile("SUB.VXK "));
  EXPECT_FALSE(config::namesKeyFile("VELDRIX.KEY"));
}

}  // namespace
}  // namespace config_tests
