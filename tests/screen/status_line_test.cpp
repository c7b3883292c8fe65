#include <gtest/gtest.h>

#include "pc/abi/bios_data_area.h"
#include "pc/abi/key_stroke.h"
#include "screen/sounds.h"
#include "screen/status_line.h"
#include "support/program_fixture.h"

namespace {

using testing_support::ProgramFixture;
namespace bda = machine::bda;

TEST(StatusLine, ThreeDigitFields) {
  struct Case {
    int n;
    const char* text;
  } cases[] = {{0, "000"}, {1, "001"}, {5, "005"}, {42, "042"}, {123, "123"}, {500, "500"}, {1234, "234"}};
  for (const Case& c : cases) EXPECT_EQ(screen::threeDigits(c.n), c.text) << c.n;
}

TEST(StatusLine, TemplateIsEightyCharacters) {
  std::string t = screen::statusTemplate();
  ASSERT_EQ(t.size(), 80u);
  EXPECT_EQ(t.substr(0, 56), "EOF:     Row:     Col:     Mar:          File: <NO NAME>");
  EXPECT_EQ(t.substr(74, 6), "WI    ");
}

TEST(StatusLine, StartUpScreen) {
  ProgramFixture f;
  EXPECT_EQ(f.run(), std::nullopt);
  testing_support::ScreenShot s = f.screen();
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(s.row(r), "") << "row " << r;
  EXPECT_EQ(s.rows[24], "EOF:001  Row:001  Col:001  Mar:001 080   File: <NO NAME>                  WI    ");
  for (int c = 1; c <= 80; ++c) EXPECT_EQ(s.attr(25, c), 0x0F);
  EXPECT_EQ(s.attr(1, 1), 0x07);
  EXPECT_EQ(s.cursor.row, 0);
  EXPECT_EQ(s.cursor.column, 0);
  EXPECT_TRUE(s.cursor.visible);
  // Overtype cursor on a colour adapter: scan line 7 only.
  EXPECT_EQ(s.cursor.startLine, 7);
  EXPECT_EQ(s.cursor.endLine, 7);
}

TEST(StatusLine, MonochromeAdapterUsesItsSegmentAndShapes) {
  machine::PcSettings mono;
  mono.adapter = machine::VideoBios::Adapter::Monochrome;
  ProgramFixture f({2026, 12, 22, 10, 0, 0, 0, 2}, mono);
  f.run();
  EXPECT_EQ(f.pc.machine.memory().read8(0xB000, 24 * 160), 'E');
  EXPECT_EQ(f.screen().cursor.startLine, 13);
  screen::setInsertCursor(f.program);
  EXPECT_EQ(f.screen().cursor.startLine, 11);
  EXPECT_EQ(f.screen().cursor.endLine, 13);
}

// Caps Lock and Num Lock struck while the editor waits: the indicator
// follows at once with a tone of 400 + flags Hz.
TEST(StatusLine, ShiftIndicatorFollowsTheLocks) {
  struct Step {
    uint8_t scan;
    const char* text;
    int frequency;
  } steps[] = {{machine::scan::kCapsLock, "C ", 464},
               {machine::scan::kNumLock, "CN", 496},
               {machine::scan::kCapsLock, " N", 432},
               {machine::scan::kNumLock, "  ", 400}};
  for (bool quiet : {false, true}) {
    ProgramFixture f;
    if (quiet) screen::sounds(f.program).silence();
    for (const Step& s : steps) f.host.key(s.scan).wait(200);
    f.run();
    const auto& waits = f.host.waits();
    std::vector<std::string> shown;
    for (const auto& w : waits) {
      std::string field = w.cells(25, 78, 79);
      if (shown.empty() || shown.back() != field) shown.push_back(field);
    }
    ASSERT_EQ(shown.size(), 5u) << "quiet " << quiet;
    std::vector<machine::Tone> expected;
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(shown[i + 1], steps[i].text);
      if (!quiet) expected.push_back({steps[i].frequency, 22});
    }
    const auto& tones = f.pc.machine.ports().tones();
    ASSERT_EQ(tones.size(), expected.size()) << "quiet " << quiet;
    for (size_t i = 0; i < tones.size(); ++i) {
      EXPECT_EQ(tones[i].frequency, expected[i].frequency);
      EXPECT_NEAR(double(tones[i].durationMs), 22.0, 2.0);
    }
  }
}

TEST(StatusLine, AltXEndsTheProgramWithAClearScreen) {
  ProgramFixture f;
  // No name and nothing changed: an empty file name leaves at once.
  f.host.alt('x').enter();
  EXPECT_EQ(f.run(), 0);
  testing_support::ScreenShot s = f.screen();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(s.row(r), "");
}

}  // namespace
