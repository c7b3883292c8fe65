#include <gtest/gtest.h>

#include "app/popup_command.h"
#include "app/program_arguments.h"

namespace {

TEST(CommandLine, ResidentOptionsAndThePopupsProcessId) {
  struct Case {
    std::vector<std::string> arguments;
    bool resident;
    long popupPid;
  };
  const Case cases[] = {
      {{"/M"}, true, 0},          {{"/m"}, true, 0},           {{"/Q", "/M", "/FG07"}, true, 0},
      {{"/S=C:\\TMP"}, true, 0},  {{""}, false, 0},            {{"/MAR=5,70"}, false, 0},
      {{"/EX"}, false, 0},        {{"NOTES.TXT"}, false, 0},   {{"--popup=4242"}, false, 4242},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    app::StartRequest r = app::readArguments(c.arguments);
    EXPECT_EQ(r.resident, c.resident);
    EXPECT_EQ(r.popupPid, c.popupPid);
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
