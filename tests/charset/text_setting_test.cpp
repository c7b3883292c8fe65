/*
 * Checks how the text setting is derived from environment variables, how it survives the trip
 * through DOS code pages, and what it decides for texts. fromEnvironment() yields two flags, one
 * for reading files as UTF-8 and one for writing new texts as UTF-8. newTextForm() and
 * writtenForm() turn them into an encoding and a line end, and appendEncoded() writes PC text in a
 * given encoding.
 */
#include "charset/text_setting.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using charset::Encoding;
using charset::LineEnd;
using charset::TextSetting;

struct SettingCase {
  std::map<std::string, std::string> environment;
  bool readsUtf8, newTextsUtf8;
};

TEST(TextSetting, FromTheVariableAndTheLocale) {
  // The rows fix the precedence: VELDRIX_TEXT comes before the locale, and within the locale
  // LC_ALL, LC_CTYPE and LANG in that order. The locale decides only newTextsUtf8; readsUtf8 is
  // false just for cp437. The value "auto" leaves the choice to the locale.
  const SettingCase cases[] = {
      {{}, true, false},
      {{{"LANG", "en_US.UTF-8"}}, true, true},
      {{{"LANG", "de_DE.utf8"}}, true, true},
      {{{"LANG", "C"}}, true, false},
      {{{"LANG", "en_US.UTF-8"}, {"LC_CTYPE", "POSIX"}}, true, false},
      {{{"LANG", "C"}, {"LC_CTYPE", "C.UTF-8"}}, true, true},
      {{{"LC_ALL", "fr_FR.ISO-8859-1"}, {"LC_CTYPE", "C.UTF-8"}}, true, false},
      {{{"LC_ALL", ""}, {"LANG", "C.UTF-8"}}, true, true},
      {{{"VELDRIX_TEXT", "cp437"}, {"LANG", "en_US.UTF-8"}}, false, false},
      {{{"VELDRIX_TEXT", "utf-8"}, {"LANG", "C"}}, true, true},
      {{{"VELDRIX_TEXT", "UTF8"}}, true, true},
      {{{"VELDRIX_TEXT", "auto"}, {"LANG", "C.UTF-8"}}, true, true},
  };
  for (const SettingCase& c : cases) {
    // An absent variable gives nullptr, as getenv does. The returned pointer refers to a string in
    // the table, which outlives the call.
    const TextSetting s = TextSetting::fromEnvironment([&](const char* name) -> const char* {
      auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(s.readsUtf8, c.readsUtf8);
    EXPECT_EQ(s.newTextsUtf8, c.newTextsUtf8);
    // What DOS reports comes back to the same setting.
    EXPECT_EQ(TextSetting::fromCodePages(s.activeCodePage(), s.systemCodePage()), s);
  }
}

TEST(TextSetting, NewTextsAndTheFormsTextsFallBackTo) {
  const charset::FileForm utf8 = charset::newTextForm(TextSetting{true, true});
  EXPECT_EQ(utf8.encoding, Encoding::Utf8);
  EXPECT_EQ(utf8.lineEnd, LineEnd::Lf);
  const charset::FileForm pc = charset::newTextForm(TextSetting{true, false});
  EXPECT_EQ(pc.encoding, Encoding::Bytes);
  EXPECT_EQ(pc.lineEnd, LineEnd::CrLf);
  // A pure ASCII file without line ends takes the default; a file's own stays.
  charset::FileForm ascii;
  // Has to come through writtenForm() unchanged, while the encoding and the line end are filled in
  // from the setting.
  ascii.finalLineEnd = false;
  const charset::FileForm written = charset::writtenForm(ascii, TextSetting{true, true});
  EXPECT_EQ(written.encoding, Encoding::Utf8);
  EXPECT_EQ(written.lineEnd, LineEnd::Lf);
  EXPECT_FALSE(written.finalLineEnd);
  charset::FileForm latin;
  latin.encoding = Encoding::Bytes;
  latin.lineEnd = LineEnd::Cr;
  EXPECT_EQ(charset::writtenForm(latin, TextSetting{true, true}).encoding, Encoding::Bytes);
  EXPECT_EQ(charset::writtenForm(latin, TextSetting{true, true}).lineEnd, LineEnd::Cr);
}

TEST(TextSetting, PcTextEncodedForTheFile) {
  std::string out;
  charset::appendEncoded(out, "n\x82 \xAB \xB0\x0C", Encoding::Utf8);
  EXPECT_EQ(out, "n\xC3\xA9 \xC2\xBD \xE2\x96\x91\x0C") << "a form feed stays a form feed";
  // appendEncoded() adds to the string, so the first result has to go before the next check.
  out.clear();
  charset::appendEncoded(out, "n\x82", Encoding::Bytes);
  EXPECT_EQ(out, "n\x82");
}

}  // namespace
