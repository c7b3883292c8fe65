#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/start_environment.h"

namespace app_tests {
namespace {

// $XDG_DATA_HOME/veldrix when it is absolute (a relative one is ignored,
// as the base-directory rules say), else ~/.local/share/veldrix; shown
// with the home as "~".
TEST(UserDataFolder, FromXdgDataHomeElseTheHome) {
  const struct {
    const char* xdg;
    const char* home;
    std::optional<std::string> folder;
    std::string shown;
  } cases[] = {
      {"/srv/data", "/home/u", "/srv/data/veldrix", "/srv/data/veldrix"},
      {"/home/u/.data", "/home/u", "/home/u/.data/veldrix", "~/.data/veldrix"},
      {"relative", "/home/u", "/home/u/.local/share/veldrix", "~/.local/share/veldrix"},
      {nullptr, "/home/u/", "/home/u/.local/share/veldrix", "~/.local/share/veldrix"},
      {"/srv/data/", "/home/u", "/srv/data/veldrix", "/srv/data/veldrix"},
      {"", "/home/u", "/home/u/.local/share/veldrix", "~/.local/share/veldrix"},
      {nullptr, "/", "/.local/share/veldrix", "/.local/share/veldrix"},
      {nullptr, "/home/user2", "/home/user2/.local/share/veldrix", "~/.local/share/veldrix"},
      {nullptr, nullptr, std::nullopt, ""},
      {nullptr, "not/absolute", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    const std::optional<std::string> folder = app::userDataFolder(c.xdg, c.home);
    EXPECT_EQ(folder, c.folder);
    if (folder) {
      EXPECT_EQ(app::shownPath(*folder, c.home), c.shown);
    }
  }
  // A UTF-8 name as the PC's letters (a-acute is A0h); one with a character
  // the PC set lacks, or no UTF-8 at all, as its bytes.
  EXPECT_EQ(app::shownPath("/home/jos\xc3\xa9/d\xc3\xa1t\xc3\xa1/veldrix", "/home/jos\xc3\xa9"),
            "~/d\xa0t\xa0/veldrix");
  EXPECT_EQ(app::shownPath("/srv/\xe2\x82\xac/veldrix", "/home/u"), "/srv/\xe2\x82\xac/veldrix");
  EXPECT_EQ(app::shownPath("/srv/\xe9/veldrix", "/home/u"), "/srv/\xe9/veldrix");
  // Another user's home that merely starts with the same letters keeps its path.
  EXPECT_EQ(app::shownPath("/home/user2/x", "/home/user"), "/home/user2/x");
}

}  // namespace
}  // namespace app_tests
