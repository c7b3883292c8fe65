#include <gtest/gtest.h>

#include "app/popup_command.h"
#include "app/resident_session.h"

namespace {

TEST(CommandLine, ResidentOptionsAsTheOptionsReadThem) {
  struct Case {
    const char* tail;
    bool resident;
  };
  const Case cases[] = {
      {"/M", true},          {"/m", true},         {"/E", true},   {"/Q /M /FG07", true},
      {"/S=C:\\TMP", true},  {"/s=", true},        {"", false},    {"/MAR=5,70", false},
      {"/Q", false},         {"NOTES.TXT", false}, {"/EX", false}, {"/H=12,18", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    EXPECT_EQ(app::wantsResident(c.tail), c.resident);
  }
}

TEST(CommandLine, PopupArgumentAndItsProcessId) {
  struct Case {
    const char* argument;
    std::optional<long> pid;
  };
  const Case cases[] = {
      {"--popup", 0},     {"--popup=4242", 4242}, {"--popup=", -1}, {"--popup=12x", -1},
      {"--popup=0", -1},  {"--popupx", std::nullopt}, {"/M", std::nullopt}, {"-popup", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    EXPECT_EQ(app::popupArgument(c.argument), c.pid);
  }
}

TEST(CommandLine, PopupWithNoInstanceSaysSoAndFails) {
  // An empty private directory of our own: nobody listens.
  char dir[] = "/tmp/veldrix-popup-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  setenv("XDG_RUNTIME_DIR", dir, 1);
  testing::internal::CaptureStderr();
  int code = app::requestPopUp(0);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_NE(said.find("no resident Veldrix is running"), std::string::npos);
  testing::internal::CaptureStderr();
  EXPECT_EQ(app::requestPopUp(99999), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("99999"), std::string::npos);
  unsetenv("XDG_RUNTIME_DIR");
  std::string cmd = std::string("rm -rf ") + dir;
  EXPECT_EQ(system(cmd.c_str()), 0);
}

}  // namespace
